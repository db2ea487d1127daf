/*
 * Fills a card with one text per upgrade and swaps it with the menu's card. Open asks onGain about
 * each row that has a label, turns the answer into text through RowText, and shows the card after
 * the rows are written, so the numbers are those of the moment of opening. Close swaps the cards
 * back and leaves the rows as they are.
 */
#include "game/core/ui/UpgradePreview.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"
#include "engine/reflect/Registration.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(UpgradePreview);

using Tools::TextFormatter;

void UpgradePreviewRow::Fields(Engine::FieldVisitor& v) {
    v("upgrade", upgrade);
    v("text", text);
    v("format", format);
    v("topText", topText);
}

void UpgradePreview::Awake() {
    if (_card) _card->SetActive(false);
}

void UpgradePreview::Fields(Engine::FieldVisitor& v) {
    v("_card", _card);
    v("_menuCard", _menuCard);
    v("_rows", _rows);
}

void UpgradePreview::Methods(Engine::MethodList& m) {
    m("Open", &UpgradePreview::Open);
    m("Close", &UpgradePreview::Close);
}

// The marks are replaced one after another, and a format may leave some out: "Level {level}" with
// level 4 gives "Level 4".
std::string UpgradePreview::RowText(const UpgradePreviewRow& row, const UpgradeGain& gain) {
    if (!gain.available) return row.topText;
    std::string text = TextFormatter::ReplaceAll(row.format, "{level}", std::to_string(gain.level));
    text = TextFormatter::ReplaceAll(text, "{now}", TextFormatter::FormatNumber(gain.now));
    text = TextFormatter::ReplaceAll(text, "{next}", TextFormatter::FormatNumber(gain.next));
    return TextFormatter::ReplaceAll(text, "{price}", TextFormatter::FormatNumber(gain.price));
}

void UpgradePreview::Open() {
    for (const UpgradePreviewRow& row : _rows)
        if (row.text) row.text->text(RowText(row, onGain(row.upgrade)));
    if (_menuCard) _menuCard->SetActive(false);
    if (_card) _card->SetActive(true);
}

void UpgradePreview::Close() {
    if (_card) _card->SetActive(false);
    if (_menuCard) _menuCard->SetActive(true);
}

}  // namespace Halvorn::Core::UI
