/*
 * Opens the menu's addresses through Device and logs a warning when one cannot be opened. Plain
 * links and the support mail end in OpenIfSet, while the store page has its own chain of
 * fallbacks: the store app, then the full web address, then one built from the store's base. The
 * chain stops at the first address it can use.
 */
#include "run/Menu/OpenExternalLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/device/Device.h"
#include "engine/device/MailtoLink.h"

using namespace engine;

ENGINE_COMPONENT(OpenExternalLinks) {
    type.Field("googlePlayWebUrl", &OpenExternalLinks::googlePlayWebUrl);
    type.Field("androidPackageOverride", &OpenExternalLinks::androidPackageOverride);
    type.Field("storeAppLinkBase", &OpenExternalLinks::storeAppLinkBase);
    type.Field("storeWebBase", &OpenExternalLinks::storeWebBase);
    type.Field("instagramUrl", &OpenExternalLinks::instagramUrl);
    type.Field("facebookUrl", &OpenExternalLinks::facebookUrl);
    type.Field("twitterUrl", &OpenExternalLinks::twitterUrl);
    type.Field("youtubeUrl", &OpenExternalLinks::youtubeUrl);
    type.Field("tiktokUrl", &OpenExternalLinks::tiktokUrl);
    type.Field("websiteUrl", &OpenExternalLinks::websiteUrl);
    type.Field("privacyUrl", &OpenExternalLinks::privacyUrl);
    type.Field("supportEmail", &OpenExternalLinks::supportEmail);
    type.Field("supportSubject", &OpenExternalLinks::supportSubject);
    type.Field("supportBody", &OpenExternalLinks::supportBody);
    type.Operation("OpenGooglePlay", &OpenExternalLinks::OpenGooglePlay);
    type.Operation("OpenInstagram", &OpenExternalLinks::OpenInstagram);
    type.Operation("OpenFacebook", &OpenExternalLinks::OpenFacebook);
    type.Operation("OpenTwitter", &OpenExternalLinks::OpenTwitter);
    type.Operation("OpenYouTube", &OpenExternalLinks::OpenYouTube);
    type.Operation("OpenTikTok", &OpenExternalLinks::OpenTikTok);
    type.Operation("OpenWebsite", &OpenExternalLinks::OpenWebsite);
    type.Operation("OpenPrivacy", &OpenExternalLinks::OpenPrivacy);
    type.Operation("UI_EmailSupport", &OpenExternalLinks::UI_EmailSupport);
}

// An empty setting is skipped silently; a failed open is only logged, and the caller is not told.
void OpenExternalLinks::OpenIfSet(const std::string& url) {
    if (url.empty()) return;
    if (!Device::TryOpenUrl(url)) Log::Warning("[Links] açılamadı: " + url);
}

void OpenExternalLinks::OpenGooglePlay() {
    const std::string package =
        androidPackageOverride.empty() ? Device::identifier() : androidPackageOverride;
    // The package is appended as it is, so the base must end where the identifier belongs:
    // "...?id=" with com.example.game gives "...?id=com.example.game". A failure here is not
    // logged, because the web address is tried next.
    if (!storeAppLinkBase.empty() && Device::TryOpenUrl(storeAppLinkBase + package)) return;
    std::string web = googlePlayWebUrl;
    // A full web address wins; the built one is only used when that is empty.
    if (web.empty() && !storeWebBase.empty()) {
        std::string base = storeWebBase;
        // Trailing slashes go because the appended path starts with one, so a base with or without
        // a final "/" gives the same result. The empty check must come first, since back() on an
        // empty string is undefined.
        while (!base.empty() && base.back() == '/')
            base.pop_back();
        web = base + "/store/apps/details?id=" + package;
    }
    if (web.empty()) {
        Log::Warning("[Links] mağaza adresi ayarlanmamış.");
        return;
    }
    if (!Device::TryOpenUrl(web)) Log::Warning("[Links] açılamadı: " + web);
}

std::string OpenExternalLinks::EscapeURL(const std::string& s) {
    // Spaces come out as "%20" and a "+" as "%2B": no "+" ever reaches the mail app.
    return MailtoLink::EscapeQueryValue(s);
}

void OpenExternalLinks::EmailSupport(const std::string& subject, const std::string& body) {
    // Checked before the link is built, because OpenIfSet sees only the finished link and not
    // whether it has a recipient.
    if (supportEmail.empty()) return;
    OpenIfSet(MailtoLink::Build(supportEmail, subject, body));
}
