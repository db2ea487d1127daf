/*
 * Builds the ready-made transform tweens and forwards control by target to the pool. Each basic
 * factory hands To() a getter and a setter for one property, and To() takes a tween from the pool,
 * binds the pair and sets the default ease. Other factories build on these: Euler and
 * uniform-scale forms convert their end value, while PunchScale() and Jump() turn an ordinary
 * tween into a special one.
 */
#include "engine/tween/Tween.h"

#include <set>

namespace Engine {

Tweener& Tween::Move(Transform& t, const Vector3& to, float duration) {
    return To(
        t, [](Transform& x) { return x.position(); }, [](Transform& x, const Vector3& v) { x.position(v); },
        to, duration);
}

Tweener& Tween::LocalMove(Transform& t, const Vector3& to, float duration) {
    return To(
        t, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vector3& v) { x.localPosition(v); }, to, duration);
}

Tweener& Tween::LocalMoveY(Transform& t, float to, float duration) {
    return To(
        t, [](Transform& x) { return x.localPosition().y; },
        [](Transform& x, float y) {
            // Reads the position afresh on every write and replaces only y, so x and z can be
            // moved by something else meanwhile.
            Vector3 p = x.localPosition();
            p.y = y;
            x.localPosition(p);
        },
        to, duration);
}

Tweener& Tween::Rotate(Transform& t, const Quaternion& to, float duration) {
    return To(
        t, [](Transform& x) { return x.rotation(); },
        [](Transform& x, const Quaternion& q) { x.rotation(q); }, to, duration);
}

Tweener& Tween::Rotate(Transform& t, const Vector3& eulerTo, float duration) {
    // Converted to a quaternion once, so whole extra turns are lost: an end of 370 degrees about
    // one axis is the same rotation as 10.
    return Rotate(t, Rotation::Euler(eulerTo), duration);
}

Tweener& Tween::LocalRotate(Transform& t, const Quaternion& to, float duration) {
    return To(
        t, [](Transform& x) { return x.localRotation(); },
        [](Transform& x, const Quaternion& q) { x.localRotation(q); }, to, duration);
}

Tweener& Tween::LocalRotate(Transform& t, const Vector3& eulerTo, float duration) {
    return LocalRotate(t, Rotation::Euler(eulerTo), duration);
}

Tweener& Tween::Scale(Transform& t, const Vector3& to, float duration) {
    return To(
        t, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const Vector3& s) { x.localScale(s); }, to, duration);
}

Tweener& Tween::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3{to}, duration);
}

Tweener& Tween::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                           float elasticity) {
    // Here punch takes the end value's place, but InitPunch() makes it the swing's size rather
    // than a scale to arrive at.
    Tweener& tween = Scale(t, punch, duration);
    tween.InitPunch(vibrato, elasticity);
    return tween;
}

Tweener& Tween::Jump(Transform& t, const Vector3& endPoint, float power, int jumps, float duration) {
    // The straight path comes from Move(); InitJump() adds the hops, so the endpoint stays that of
    // the move.
    Tweener& tween = Move(t, endPoint, duration);
    tween.InitJump(power, jumps);
    return tween;
}

int Tween::Complete(Object& target, bool withCallbacks) {
    // The pool finds tweens by the object's handle and returns how many it completed.
    return TweenPool::instance().Complete(target.handle(), withCallbacks);
}

const std::string& Tween::InternPropertyName(std::string_view name) {
    // Set nodes do not move when others are added, so the returned reference stays valid for the
    // tweens whose callables hold its address. std::less<> allows lookup by string_view, so a
    // known name is found without building a string.
    static std::set<std::string, std::less<>> names;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}

int Tween::Kill(Object& target) {
    return TweenPool::instance().Kill(target.handle());
}

}  // namespace Engine
