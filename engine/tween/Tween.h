#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/detail/TweenPool.h"

namespace Engine {

// The tweening library's front door: factories for tweens and sequences, and control by target.
//
// Every factory returns a pooled Tweener that starts playing in the current frame (or, once
// added to a sequence, when its step comes). Tweens advance in the frame's animation phase on
// scaled time (Time::deltaTime(), standing still at time scale 0) unless SetUpdate(true) puts
// them on unscaled time. Without SetEase a tween follows defaultEase(), OutQuad.
//
// A tween belongs to its target object: when the object is destroyed the tween ends quietly,
// without its completion action, and Complete(target) / Kill(target) reach every tween and
// sequence playing on its own for that target. Tweens inside a sequence are reached through it.
class Tween {
public:
    // --- Transforms ---
    static Tweener& Move(Transform& t, const Vector3& to, float duration);
    static Tweener& LocalMove(Transform& t, const Vector3& to, float duration);
    static Tweener& LocalMoveY(Transform& t, float to, float duration);
    // Rotations turn along the shortest arc to the end rotation; Euler ends are in degrees.
    static Tweener& Rotate(Transform& t, const Quaternion& to, float duration);
    static Tweener& Rotate(Transform& t, const Vector3& eulerTo, float duration);
    static Tweener& LocalRotate(Transform& t, const Quaternion& to, float duration);
    static Tweener& LocalRotate(Transform& t, const Vector3& eulerTo, float duration);
    // Local scale; the float form scales uniformly to (s, s, s).
    static Tweener& Scale(Transform& t, const Vector3& to, float duration);
    static Tweener& Scale(Transform& t, float to, float duration);
    // The local scale swings around its value at the start, `vibrato` times over the duration,
    // with a swing that shrinks to nothing, and ends exactly on that value. Elasticity 0 keeps the
    // swings on the side of `punch`; 1 lets them go as far to the other side.
    static Tweener& PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // The world position moves straight to `endPoint` while `jumps` hops of height `power` along
    // world up ride on top; it lands exactly on the end point. The ease shapes the whole jump.
    static Tweener& Jump(Transform& t, const Vector3& endPoint, float power, int jumps, float duration);

    // --- Colours, fills and material properties ---
    // Templates over the member functions they use, so that this library needs neither the UI nor
    // the renderer: Engine::UI::Image and Engine::UI::Label (any UI::Graphic), Engine::Material.
    // The alpha of a `Color color() const` / `void color(Color)` pair.
    template <class Colored>
    static Tweener& Fade(Colored& target, float toAlpha, float duration) {
        return To(
            target, [](Colored& c) { return c.color().a; },
            [](Colored& c, float a) {
                Color col = c.color();
                col.a = a;
                c.color(col);
            },
            toAlpha, duration);
    }
    // An image's `fillAmount`.
    template <class Filled>
    static Tweener& Fill(Filled& target, float to, float duration) {
        return To(
            target, [](Filled& f) { return f.fillAmount(); }, [](Filled& f, float v) { f.fillAmount(v); }, to,
            duration);
    }
    // A material's float property by name (`GetFloat(name)` / `SetFloat(name, value)`).
    template <class Material>
    static Tweener& MaterialFloat(Material& material, std::string_view property, float to, float duration) {
        const std::string* name = &InternPropertyName(property);
        return To(
            material, [name](Material& m) { return m.GetFloat(*name); },
            [name](Material& m, float v) { m.SetFloat(*name, v); }, to, duration);
    }

    // --- Anything through a getter and a setter ---
    // `getter(target)` gives the current value, `setter(target, value)` applies one. T is float,
    // Vector2, Vector3, Color or Quaternion. The callables may capture plain values only.
    template <class Target, class T, class Getter, class Setter>
    static Tweener& To(Target& target, Getter getter, Setter setter, const T& end, float duration) {
        static_assert(std::is_base_of_v<Object, Target>, "a tween's target must be an Engine::Object");
        Tweener& tw = TweenPool::instance().NewTweener();
        tw.Bind<Target, T>(getter, setter);
        tw.Init(&target, TweenValueTraits<T>::kind, TweenValueTraits<T>::Pack(end), duration, _defaultEase);
        return tw;
    }
    // The same for a value that belongs to no object: `getter()` and `setter(value)`. Such a tween
    // lives until it completes or is killed.
    template <class T, class Getter, class Setter>
    static Tweener& To(Getter getter, Setter setter, const T& end, float duration) {
        Tweener& tw = TweenPool::instance().NewTweener();
        tw.Bind<void, T>(getter, setter);
        tw.Init(nullptr, TweenValueTraits<T>::kind, TweenValueTraits<T>::Pack(end), duration, _defaultEase);
        return tw;
    }

    // --- Sequences ---
    static Sequence& NewSequence() { return TweenPool::instance().NewSequence(); }

    // --- Control ---
    // Completes every tween and sequence playing on its own for `target` at once: end values are
    // applied, and completion actions run only when asked. Returns how many were completed.
    static int Complete(Object& target, bool withCallbacks = true);
    // Ends them where they stand, without completion actions. Returns how many were killed.
    static int Kill(Object& target);
    static void Kill(TweenHandle handle) { handle.Kill(); }
    // Ends every tween and sequence without callbacks (a scene reload, a test's fresh start).
    static void KillAll() { TweenPool::instance().KillAll(); }
    static int activeCount() { return TweenPool::instance().activeCount(); }

    static Ease defaultEase() { return _defaultEase; }
    static void defaultEase(Ease ease) { _defaultEase = ease; }

private:
    // Property names are kept once for the life of the process, so that a tween holds a pointer to
    // its name and tweening the same property again allocates nothing.
    static const std::string& InternPropertyName(std::string_view name);

    static inline Ease _defaultEase = Ease::OutQuad;
};

}  // namespace Engine
