#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/data/UpgradeType.h"

namespace Halvorn::Core::UI {

// What buying the next level of an upgrade would give, in the numbers its row shows.
struct UpgradeGain {
    // False when there is no next level to buy: the top of its price list, no slot left this level.
    bool available = false;
    // The level the purchase reaches.
    int level = 0;
    // What the upgrade acts on, now and after the purchase (the game manager says what each counts).
    float now = 0.0f;
    float next = 0.0f;
    float price = 0.0f;
};

// One row of the preview: the upgrade, the label it fills and the designer's wording. `format` may
// hold {level}, {now}, {next} and {price}; `topText` stands instead when there is no next level.
struct UpgradePreviewRow {
    Data::UpgradeType upgrade = Data::UpgradeType::Weapon;
    Engine::Ref<Engine::UI::Label> text;
    std::string format;
    std::string topText;

    void Fields(Engine::FieldVisitor& v);
};

// The menu's look at what comes next: what the next level of each upgrade gives and costs. It only
// shows; nothing on it buys, so no tap there can spend a coin. Opening it puts its card in the place
// of the menu's card, and closing it gives the menu's card back.
class UpgradePreview : public Engine::Component {
public:
    // Asked for each row as the preview opens; the game manager answers. Unanswered, a row shows
    // its top text.
    Engine::Callback<UpgradeGain(Data::UpgradeType)> onGain;

    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodList& m) override;

    void Open();
    void Close();

    static std::string RowText(const UpgradePreviewRow& row, const UpgradeGain& gain);

private:
    Engine::Ref<Engine::GameObject> _card;
    Engine::Ref<Engine::GameObject> _menuCard;
    std::vector<UpgradePreviewRow> _rows;
};

}  // namespace Halvorn::Core::UI
