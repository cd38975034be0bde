// NavTileCompressor: how voxel layers are stored in a baked mesh: as they are, uncompressed (the
// files stay small and loading skips a decompression), with every size checked on the way back.
#pragma once

#include <DetourTileCacheBuilder.h>

namespace engine {

class NavTileCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    // Fails when the stored bytes do not fit the layer's grids (NavMeshData checked their size).
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

}  // namespace engine
