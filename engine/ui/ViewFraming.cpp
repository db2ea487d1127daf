/*
 * Keeps cameras fitted to UI rectangles from a hook in the render phase, which refits each
 * component in the shared active set. Enabling a component installs the hook and joins the set;
 * disabling or destroying it leaves the set. A refit measures the rectangle and the box, stops if
 * both match the last fit for the same camera, and otherwise starts again from the stored home
 * position, alternating a change of scale with a sideways shift.
 */
#include "engine/ui/ViewFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/reflect/Registration.h"
#include "engine/render/Camera.h"

namespace Engine::UI {

namespace {

// The screen rectangle the box's eight corners cover.
Rect Projected(const Camera& eye, const Vector3& lo, const Vector3& hi) {
    // The extremes start inside out, so the first corner replaces all four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis: i = 5 (binary 101) gives hi.x, lo.y, hi.z.
        const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vector3 p = eye.WorldToScreenPoint(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// World units per screen pixel at `distance` in front of the camera.
float UnitsPerPixel(const Camera& eye, float distance) {
    const float halfHeight = eye.orthographic() ? eye.orthographicSize()
                                                : distance * std::tan(glm::radians(eye.fieldOfView()) * 0.5f);
    // An orthographic size of 5 on a screen 1000 pixels high gives 0.01 units per pixel. The floor
    // of 1 avoids dividing by a zero height.
    return 2.0f * halfHeight / static_cast<float>(std::max(Screen::height(), 1));
}

void InstallHook() {
    // The handle is shared by all instances, so a second hook is added only when the runtime no
    // longer has the first.
    static int hook = 0;
    // After the canvases' layout (-10), before the renderer reads the camera (0).
    if (!Runtime::HasHook(hook)) hook = Runtime::AddHook(Phase::Render, -5, &ViewFraming::RefitAll);
}

}  // namespace

Camera* ViewFraming::camera() const {
    return _camera ? _camera.get() : Camera::main();
}

void ViewFraming::RefitAll() {
    for (ViewFraming* f : ActiveSet<ViewFraming>::items()) f->Refit();
}

ViewFraming::Box ViewFraming::Framed() const {
    // Sorted per axis, so the two corners may be given in either order.
    Box box{glm::min(_boxMin, _boxMax), glm::max(_boxMin, _boxMax)};
    if (_alsoInView && _alsoInView->gameObject().activeInHierarchy()) {
        Vector3 c[4];
        _alsoInView->GetWorldCorners(c);
        for (const Vector3& corner : c) box = {glm::min(box.min, corner), glm::max(box.max, corner)};
    }
    return box;
}

void ViewFraming::Refit() {
    Camera* eye = camera();
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!eye || !rt) return;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    const Rect area{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    if (area.width < 1.0f || area.height < 1.0f) return;
    const Box box = Framed();
    // The home position must be read before Fit first moves this camera. Testing the camera first
    // also forces a fit after a switch, even if the rectangle and the box are unchanged.
    if (_homeOf.get() != eye) {
        _homeOf = Ref<Camera>(eye);
        _home = eye->transform().position();
    } else if (area == _fitted && box == _fittedBox) {
        return;
    }
    _fitted = area;
    _fittedBox = box;
    Fit(*eye, area, box);
}

void ViewFraming::Fit(Camera& eye, const Rect& area, const Box& box) const {
    Transform& t = eye.transform();
    t.position(_home);
    const Vector3 centre = (box.min + box.max) * 0.5f;
    // Sliding the camera changes the perspective a little, so dolly and shift settle in turns.
    for (int step = 0; step < 24; ++step) {
        const Rect seen = Projected(eye, box.min, box.max);
        if (seen.width <= 0.0f || seen.height <= 0.0f) return;
        // The smaller ratio keeps the whole box inside: 400x200 seen in an 800x600 area gives 2
        // and 3, so it grows by 2 to fill the width.
        const float grow = std::min(area.width / seen.width, area.height / seen.height);
        float distance = glm::dot(centre - t.position(), t.forward());
        if (eye.orthographic()) {
            eye.orthographicSize(eye.orthographicSize() / grow);
        } else {
            // Apparent size goes roughly with 1 / distance: at distance 10 and grow 2 the camera
            // advances 5, leaving 5.
            t.position(t.position() + t.forward() * (distance - distance / grow));
            distance /= grow;
        }
        const Rect now = Projected(eye, box.min, box.max);
        const float dx = area.x + area.width * 0.5f - (now.x + now.width * 0.5f);
        const float dy = area.y + area.height * 0.5f - (now.y + now.height * 0.5f);
        const float units = UnitsPerPixel(eye, distance);
        // The camera slides against the wanted shift: moving it left moves the picture right.
        t.position(t.position() - (t.right() * dx + t.up() * dy) * units);
        if (std::abs(grow - 1.0f) < 1e-4f && std::abs(dx) < 0.05f && std::abs(dy) < 0.05f) return;
    }
}

ViewFraming::~ViewFraming() {
    ActiveSet<ViewFraming>::Remove(_slot);
}

void ViewFraming::OnEnable() {
    InstallHook();
    ActiveSet<ViewFraming>::Add(*this, _slot);
}

void ViewFraming::OnDisable() {
    ActiveSet<ViewFraming>::Remove(_slot);
}

void ViewFraming::Fields(FieldVisitor& v) {
    v("_boxMin", _boxMin);
    v("_boxMax", _boxMax);
    v("_camera", _camera);
    v("_alsoInView", _alsoInView);
}

HALVORN_COMPONENT(ViewFraming);

}  // namespace Engine::UI
