/*
 * Shows a message and holds one pending action until the player answers. Showing stores the
 * action, confirming takes it out and runs it, and cancelling drops it; the object's active flag
 * is what tells whether the panel is open.
 */
#include "game/core/ui/NoticePanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(NoticePanel);

void NoticePanel::Fields(Engine::FieldVisitor& v) {
    v("_title", _title);
    v("_body", _body);
}

void NoticePanel::Methods(Engine::MethodList& m) {
    m("Confirm", &NoticePanel::Confirm);
    m("Cancel", &NoticePanel::Cancel);
}

void NoticePanel::Show(const std::string& title, const std::string& body,
                       Engine::Callback<void()> onConfirm) {
    if (_title) _title->text(title);
    if (_body) _body->text(body);
    // Showing the panel again before an answer replaces the earlier action, which then never runs.
    _onConfirm = std::move(onConfirm);
    gameObject().SetActive(true);
}

bool NoticePanel::shown() const {
    return gameObject().activeSelf();
}

const std::string& NoticePanel::body() const {
    // Static, so the returned reference stays valid when there is no label.
    static const std::string none;
    return _body ? _body->text() : none;
}

void NoticePanel::Confirm() {
    // Taken before closing: what it runs may show the panel again with a new answer to wait for.
    Engine::Callback<void()> onConfirm = std::move(_onConfirm);
    // Emptied before the action runs; doing it afterwards would wipe an action set by a new Show.
    _onConfirm = {};
    gameObject().SetActive(false);
    onConfirm();
}

void NoticePanel::Cancel() {
    _onConfirm = {};
    gameObject().SetActive(false);
}

}  // namespace Halvorn::Core::UI
