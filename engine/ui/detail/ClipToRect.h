#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/UIVertex.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// Cuts the triangles of `vertices` from `first` on down to their part inside `area`, a rectangle in
// the local space that `toWorld` maps to the vertices' world space. A triangle wholly inside stays as
// it is, one wholly outside goes, and one across an edge becomes the triangles of its inside part,
// with positions, atlas coordinates and colours taken proportionally along the cut edges.
// `scratch` is working room, kept by the caller so that a frame needs no new memory.
void ClipToRect(std::vector<UIVertex>& vertices, std::size_t first, const glm::mat4& toWorld,
                const Rect& area, std::vector<UIVertex>& scratch);

}  // namespace Engine::UI
