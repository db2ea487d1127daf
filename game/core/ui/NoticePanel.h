#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace Halvorn::Core::UI {

// A panel that tells the player something and waits for an answer: the welcome back after time
// away, the rebirth's confirmation. Its buttons are bound in content to Confirm and Cancel; either
// closes it, and Confirm then runs what the panel was shown for.
class NoticePanel : public Engine::Component {
public:
    void Show(const std::string& title, const std::string& body, Engine::Callback<void()> onConfirm);
    void Confirm();
    void Cancel();
    bool shown() const;
    const std::string& body() const;

    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodList& m) override;

private:
    Engine::Ref<Engine::UI::Label> _title;
    Engine::Ref<Engine::UI::Label> _body;
    Engine::Callback<void()> _onConfirm;
};

}  // namespace Halvorn::Core::UI
