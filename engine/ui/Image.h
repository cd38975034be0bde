// Image: a coloured rectangle, optionally textured by a sprite, drawn simple or filled.
//
// Filled images show `fillAmount` (0..1) of the sprite: Horizontal from the left (fillOrigin 0)
// or right (1); Vertical from the bottom (0) or top (1); Radial360 as a pie from the bottom (0),
// right (1), top (2) or left (3) edge, clockwise or not. Health bars, cooldown dials and the
// joystick's ring are filled images.
#pragma once

#include <vector>

#include <utility>

#include <string>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Rect.h"

namespace engine {

class Image final : public Graphic, public ILayoutElement {
public:
    enum class Type : int32_t { Simple = 0, Filled = 1 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    AssetRef<Texture> sprite;  // content path of a PNG or JPEG; none: plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // A texture made in code (video frames, generated images); drawn instead of `sprite` when set.
    std::shared_ptr<Texture> texture;

    const Texture* mainTexture() const;
    void PopulateMesh(UIMesh& mesh, const MeshContext& context) override;
    uint64_t MeshKey(const MeshContext& context) override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

private:
    void AddRadial(UIMesh& mesh, const Rect& r, const Color& c) const;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Image::Type> {
    static const std::vector<std::pair<std::string, Image::Type>>& Get();
};
template <>
struct EnumNames<Image::FillMethod> {
    static const std::vector<std::pair<std::string, Image::FillMethod>>& Get();
};

}  // namespace engine
