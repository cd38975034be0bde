/*
 * Gives error codes their log names and finds response headers by name without regard to case.
 */
#include "engine/net/HttpResponse.h"

#include <cctype>

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The equal lengths checked above keep both indexes in range. The casts matter because tolower
    // is undefined for negative values, which bytes from 0x80 up can be as plain char.
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "None";
        case HttpError::Pending:
            return "Pending";
        case HttpError::Offline:
            return "Offline";
        case HttpError::InvalidRequest:
            return "InvalidRequest";
        case HttpError::ResolveFailed:
            return "ResolveFailed";
        case HttpError::ConnectFailed:
            return "ConnectFailed";
        case HttpError::Timeout:
            return "Timeout";
        case HttpError::TlsFailed:
            return "TlsFailed";
        case HttpError::BodyTooLarge:
            return "BodyTooLarge";
        case HttpError::TooManyRedirects:
            return "TooManyRedirects";
        case HttpError::BadResponse:
            return "BadResponse";
        case HttpError::Cancelled:
            return "Cancelled";
        case HttpError::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

// The view points into the stored header, so it must not outlive the response or a change to its
// headers. A header with an empty value gives an empty view, not nullopt.
std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
    for (const HttpHeader& h : headers) {
        if (EqualsIgnoreCase(h.name, name)) return std::string_view(h.value);
    }
    return std::nullopt;
}

}  // namespace engine
