// Fuzz harness for the OBJ mesh reader: a mesh that comes out only indexes its own vertices.
#include "engine/core/Log.h"
#include "engine/render/ObjMeshFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<engine::Mesh> mesh = engine::ParseObjMesh(fuzz::Text(data, size), error);
    fuzz::Require(mesh.has_value() == error.empty());
    if (mesh) {
        for (const uint32_t index : mesh->indices())
            fuzz::Require(index < mesh->positions().size());
    }
    return 0;
}
