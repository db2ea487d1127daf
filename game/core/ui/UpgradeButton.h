#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/data/UpgradeType.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::UI {

// One of the four purchase buttons: the next level, its price, greyed out while the player cannot
// pay, and a bounce when pressed.
class UpgradeButton : public Engine::Component {
public:
    // `level` is the level a purchase would reach; a cost of +infinity means there is none.
    void SetInfo(int level, float cost);
    void SetButtonEnabled(bool isEnabled);
    // Bound to the button's click in content.
    void ClickBounce();

    Data::UpgradeType upgradeType() const { return _upgradeType; }
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodList& m) override;

private:
    Data::UpgradeType _upgradeType = Data::UpgradeType::Weapon;
    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::UI::Label> _levelField;
    Engine::Ref<Engine::UI::Label> _costField;
    Engine::Color _activeCostColor = Engine::Color::White();
    Engine::Color _inactiveCostColor{0.75f, 0.75f, 0.75f, 1.0f};
    // The level and price are given again after every coin earned, and change only with a purchase:
    // what was last written is kept, so labels that still show it are left alone.
    bool _written = false;
    int _writtenLevel = 0;
    float _writtenCost = 0.0f;
    Tools::TextFormatter::Notation _writtenNotation = Tools::TextFormatter::Notation::Letters;
    std::string _levelText;
    std::string _costText;
};

}  // namespace Halvorn::Core::UI
