/*
 * Stores voxel layers by plain copy in both directions, so the stored size equals the layer's
 * size. Each method checks sizes before copying and, on failure, leaves the output buffer and size
 * untouched.
 */
#include "engine/nav/NavTileCompressor.h"

#include <cstring>

namespace engine {

dtStatus NavTileCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                     unsigned char* compressed, const int maxCompressedSize,
                                     int* compressedSize) {
    // Negative sizes must be refused before the cast to size_t, which would turn them into huge
    // counts.
    if (bufferSize < 0 || bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavTileCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                       unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    // The buffer has room for the region grid too, which is not stored.
    if (compressedSize < 0 || compressedSize > maxBufferSize) return DT_FAILURE | DT_INVALID_PARAM;
    // Copies only the stored bytes; the rest of the buffer keeps what it held.
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

}  // namespace engine
