#include "game/core/ui/FlyingResource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(FlyingResource);

namespace {

constexpr float kFlightTime = 2.0f;
// Compared with a squared distance, which spares the root: the reach is about 0.71.
constexpr float kReachSquared = 0.5f;

Engine::Vector3 Lerp(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
    return a + (b - a) * t;
}

// The burst moves on the fixed step; while the game is frozen (a tutorial step waiting for the
// player) it goes on at a fixed step's length of real time, so coins never hang in mid-flight.
Engine::Detail::RoutineAwaiter NextStep() {
    if (Engine::Time::timeScale() == 0.0f)
        return Engine::WaitForSecondsRealtime(Engine::Time::fixedDeltaTime());
    return Engine::WaitForFixedStep();
}

}  // namespace

// Quadratic ease-in: 1 of 2 seconds gives 0.25. The negated test also catches a NaN or zero
// duration before the division.
float FlyingResource::StepFraction(float time, float endTime) {
    if (!(endTime > 0.0f)) return 1.0f;
    return std::min(time * time / (endTime * endTime), 1.0f);
}

// Moves each channel 40% of the way to `fade` in byte steps. The cast truncates, so alpha runs
// 255, 153, 91 and does reach 0, while a full white channel stays at 255.
Engine::Color FlyingResource::FadeTowards(Engine::Color color, const unsigned char (&fade)[4]) {
    const float channels[4] = {color.r, color.g, color.b, color.a};
    float out[4];
    for (int i = 0; i < 4; ++i) {
        // Rounded to nearest with halves to even: the default rounding mode.
        const int byte = static_cast<int>(std::nearbyint(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
        const auto moved = static_cast<unsigned char>(static_cast<float>(byte) + (fade[i] - byte) * 0.4f);
        out[i] = static_cast<float>(moved) / 255.0f;
    }
    return {out[0], out[1], out[2], out[3]};
}

void FlyingResource::OnEnable() {
    if (_target) StartRoutine(Burst());
}

void FlyingResource::Emit() {
    _particles.clear();
    _circlePositions.clear();
    for (int i = 0; i < _amount; ++i) {
        if (onEmit.empty()) continue;
        auto* sprite = dynamic_cast<FlyingResourceSprite*>(
            onEmit(_particle.get(), transform().position(), transform().rotation()));
        if (!sprite) continue;
        sprite->transform().SetParent(&transform(), true);
        // Its place is kept, its size is the HUD's: a pool copy is made outside any canvas, and
        // keeping its world scale too would draw it at the canvas's reference size on every screen.
        sprite->transform().localScale(_particle->transform().localScale());
        _particles.emplace_back(sprite);
        sprite->SetAsActive();
        const Engine::Vector2 u = Engine::Random::effects().insideUnitCircle();
        _circlePositions.push_back(sprite->position() + Engine::Vector3{u.x * _raduis, u.y * _raduis, 0.0f});
    }
}

Engine::Routine FlyingResource::Burst() {
    Emit();
    float time = 0.0f;
    float endTime = _moveDelay;
    const unsigned char fade[4] = {255, 255, 255, 0};
    bool scattering = !(time > endTime);
    co_await NextStep();

    while (scattering) {
        const float k = StepFraction(time, endTime);
        for (std::size_t i = 0; i < _particles.size(); ++i) {
            FlyingResourceSprite* sprite = _particles[i].get();
            if (!sprite) continue;
            sprite->position(Lerp(sprite->position(), _circlePositions[i], k));
            sprite->color(Engine::Color::White());
        }
        time += Engine::Time::fixedDeltaTime();
        scattering = time <= endTime;
        co_await NextStep();
    }

    time = 0.0f;
    endTime = kFlightTime;
    for (;;) {
        const float k = StepFraction(time, endTime);
        // The counter may move (a resized window re-anchors it): aim at where it is now.
        const Engine::Vector3 goal = _target->position();
        for (const Engine::Ref<FlyingResourceSprite>& ref : _particles) {
            FlyingResourceSprite* sprite = ref.get();
            if (!sprite) continue;
            const Engine::Vector3 at = Lerp(sprite->position(), goal, k);
            sprite->position(at);
            const Engine::Vector3 d = goal - at;
            if (d.x * d.x + d.y * d.y + d.z * d.z <= kReachSquared) {
                sprite->color(FadeTowards(sprite->color(), fade));
                onParticleCollision(this);
            }
        }
        time += Engine::Time::fixedDeltaTime();
        if (time > endTime) break;
        co_await NextStep();
    }
    for (const Engine::Ref<FlyingResourceSprite>& sprite : _particles)
        if (sprite) sprite->SetAsPoolable();
    gameObject().SetActive(false);
}

void FlyingResource::Fields(Engine::FieldVisitor& v) {
    v("_particle", _particle);
    v("_raduis", _raduis, Engine::AtLeast(0));
    v("_moveDelay", _moveDelay);
    v("_amount", _amount, Engine::AtLeast(0));
    v("_target", _target);
}

}  // namespace Halvorn::Core::UI
