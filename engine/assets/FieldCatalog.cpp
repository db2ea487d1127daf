/*
 * Builds a reference of component and asset types by running their own field visitors over sample
 * objects. For each registered type, All makes two instances and Build visits one with a
 * Describer, which records paths, kinds and rules and grows empty lists so that their elements
 * show up. Both instances are then written as JSON, and At picks each field's default out of one
 * or the other. Find and Describe work on the finished list and never touch the registries.
 */
#include "engine/assets/FieldCatalog.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonFieldWriter.h"
#include "engine/core/MethodList.h"
#include "engine/core/NearestNames.h"

namespace Engine {

namespace {

// Records each field's path, kind and rule. Lists are grown to one element, so that the fields
// of their elements are visited and described too.
class Describer final : public FieldVisitor {
public:
    std::vector<FieldCatalog::Field> fields;
    std::vector<std::string> grown;  // lists that were empty and now hold one element

protected:
    void Bool(const char* n, bool&) override { Add(n, "true or false"); }
    void Int(const char* n, int&) override { Add(n, "a whole number"); }
    void Float(const char* n, float&) override { Add(n, "a number"); }
    void String(const char* n, std::string&) override { Add(n, "a string"); }
    void Enum(const char* n, long long&, const char* const* names) override {
        if (!names) return Add(n, "a whole number (an enumeration)");
        std::string choices;
        // The names end with a null pointer: "Idle", "Run", null gives "one of Idle, Run".
        for (const char* const* e = names; *e; ++e)
            choices += fmt::format("{}{}", e == names ? "" : ", ", *e);
        Add(n, "one of " + choices);
    }
    void Vec2(const char* n, Vector2&) override { Add(n, "[x, y]"); }
    void Vec3(const char* n, Vector3&) override { Add(n, "[x, y, z]"); }
    void Vec2Int(const char* n, Vector2Int&) override { Add(n, "[x, y] of whole numbers"); }
    void Vec3Int(const char* n, Vector3Int&) override { Add(n, "[x, y, z] of whole numbers"); }
    void ColorField(const char* n, Color&) override { Add(n, "a colour [r, g, b, a]"); }
    void QuaternionField(const char* n, Quaternion&) override { Add(n, "a rotation [x, y, z] in degrees"); }
    void LayerMaskField(const char* n, LayerMask&) override { Add(n, "a list of layer names"); }
    void RefField(const char* n, RefBase&, const RefTarget& target) override {
        Add(n, fmt::format("a reference to a {} (a path)", target.typeName));
    }
    void AssetField(const char* n, AssetRefBase& asset) override {
        Add(n, fmt::format("the name of a {} asset", asset.assetTypeName()));
    }
    void EventField(const char* n, ContentEventBase& event) override {
        Add(n, event.raised().kind == EventArgument::Kind::None
                   ? std::string("an event: a list of bindings")
                   : fmt::format("an event passing {}: a list of bindings", event.raised().Describe()));
    }
    bool BeginList(const char* n, std::size_t& size, bool resizable) override {
        // Added before the prefix is pushed, so the list's own line comes ahead of its elements'
        // lines, and before `size` changes, so a fixed list of 4 reads "a list of 4".
        Add(n, resizable ? "a list" : fmt::format("a list of {}", size));
        if (resizable && size == 0) {
            size = 1;
            // Remembered because the added element is not part of the real default; Build writes
            // "[]" for such a list when it lies inside another.
            grown.push_back(Path(n));
        }
        _prefix.push_back(Path(n) + "[]");
        return true;
    }
    void EndList() override { _prefix.pop_back(); }
    bool BeginRecord(const char* n) override {
        if (n)
            Add(n, "a record");
        else if (!fields.empty())
            fields.back().kind += ", each a record";
        // For a record without a name this repeats the current prefix, which keeps its fields
        // under "levels[]" and gives EndRecord an entry to pop.
        _prefix.push_back(Path(n));
        return true;
    }
    void EndRecord() override { _prefix.pop_back(); }

private:
    // Under the prefix "levels[]", "name" gives "levels[].name" and a null name gives "levels[]"
    // itself; with no prefix the name stands alone.
    std::string Path(const char* name) const {
        const std::string outer = _prefix.empty() ? "" : _prefix.back();
        if (!name) return outer;
        return outer.empty() ? name : outer + "." + name;
    }
    void Add(const char* name, std::string kind) {
        // A list's element that is not a record is described by the list's own line.
        if (!name && !_prefix.empty()) {
            // Once per list: every element of a fixed-length one is visited.
            if (_described == _prefix.back()) return;
            _described = _prefix.back();
            FieldCatalog::Field& list = fields.back();
            // Turns "a list" into "a list, each a number". The element's rule, if it has one,
            // takes the place of any rule on the list's line.
            if (list.kind.rfind("a list", 0) == 0) {
                list.kind += ", each " + kind;
                if (rule()) list.rule = rule()->Describe();
            }
            return;
        }
        fields.push_back({Path(name), std::move(kind), rule() ? rule()->Describe() : std::string(), {}});
    }

    // One entry for each open list or record. Each holds the full path so far, so only the last is
    // needed to build a new one.
    std::vector<std::string> _prefix;
    // The prefix of the list whose element was described last.
    std::string _described;
};

// The JSON value at a described path ("levels[].name") inside what the writer wrote.
const OrderedJson* At(const OrderedJson& root, const std::string& path) {
    const OrderedJson* node = &root;
    std::size_t start = 0;
    // For "levels[].name" the first round takes the key "levels" and steps into its first element,
    // and the second takes "name". A missing key or an empty array makes the node null, which ends
    // the walk and tells the caller there is no value.
    while (node && start <= path.size()) {
        std::size_t end = path.find('.', start);
        std::string token = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        bool element = token.size() >= 2 && token.compare(token.size() - 2, 2, "[]") == 0;
        std::string key = element ? token.substr(0, token.size() - 2) : token;
        node = node->is_object() && node->contains(key) ? &(*node)[key] : nullptr;
        while (node && element) {
            node = node->is_array() && !node->empty() ? &(*node)[0] : nullptr;
            // "a[][]": a list of lists.
            element = false;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return node;
}

// Takes two visitors over separate instances, because describing changes the one it visits: the
// pristine one keeps the constructor's lists, the grown one has an element to read defaults from.
template <class Visit>
FieldCatalog::Type Build(std::string name, std::string qualified, bool component, Visit&& visitPristine,
                         Visit&& visitGrown) {
    FieldCatalog::Type type{std::move(name), std::move(qualified), component, {}, {}};
    Describer describer;
    // Has to run before the grown instance is written below, since this visit is what puts the
    // elements into its empty lists.
    visitGrown(describer);
    // Defaults: top-level values as constructed; inside lists, those of a freshly made element.
    const OrderedJson pristine = JsonFieldWriter().Write(visitPristine);
    const OrderedJson grown = JsonFieldWriter().Write(visitGrown);
    for (FieldCatalog::Field& f : describer.fields) {
        const bool inList = f.path.find("[]") != std::string::npos;
        const bool wasEmpty =
            std::find(describer.grown.begin(), describer.grown.end(), f.path) != describer.grown.end();
        // With an empty "levels" whose elements hold an empty "waves", "levels" reads its default
        // from the pristine JSON, "levels[].name" from the grown one, and "levels[].waves" gets
        // "[]" because the grown JSON would show the added element. A field with no value found
        // keeps an empty default, which Describe leaves out.
        if (inList && wasEmpty)
            f.defaultValue = "[]";
        else if (const OrderedJson* value = At(inList ? grown : pristine, f.path))
            f.defaultValue = value->dump();
    }
    type.fields = std::move(describer.fields);
    return type;
}

}  // namespace

std::vector<FieldCatalog::Type> FieldCatalog::All() {
    std::vector<Type> types;
    for (const ComponentRegistry::Entry* entry : ComponentRegistry::All()) {
        std::unique_ptr<Component> pristine = entry->create();
        std::unique_ptr<Component> grown = entry->create();
        // Both visitors come from this one lambda and so share a closure type, which Build needs
        // for its single Visit parameter. They refer to the components without owning them, so
        // both instances must live until Build returns.
        auto visit = [](Component& c) { return [&c](FieldVisitor& v) { c.Fields(v); }; };
        Type type = Build(ComponentRegistry::ContentName(*entry->type),
                          std::string(entry->type->qualifiedName), true, visit(*pristine), visit(*grown));
        const MethodList methods = MethodList::Of(*pristine);
        for (const InvocableMethod& m : methods.methods())
            type.methods.push_back({m.name, m.argument.Describe()});
        types.push_back(std::move(type));
    }
    for (const AssetRegistry::Entry* entry : AssetRegistry::All()) {
        // Assets are handled without their static type: the entry's `fields` function is given the
        // bare pointer along with the visitor.
        std::shared_ptr<void> pristine = entry->make();
        std::shared_ptr<void> grown = entry->make();
        auto visit = [fields = entry->fields](void* asset) {
            return [fields, asset](FieldVisitor& v) { fields(asset, v); };
        };
        types.push_back(Build(AssetRegistry::ContentName(entry->qualifiedName),
                              std::string(entry->qualifiedName), false, visit(pristine.get()),
                              visit(grown.get())));
    }
    // Components sort ahead of assets, then by name; types with equal names stay in registry
    // order.
    std::stable_sort(types.begin(), types.end(), [](const Type& a, const Type& b) {
        return a.component != b.component ? a.component : a.name < b.name;
    });
    return types;
}

// Accepts the short or the qualified name, and the first match wins. The result points into `all`,
// so it is valid only while that vector lives unchanged; `error` is left untouched on success.
const FieldCatalog::Type* FieldCatalog::Find(const std::vector<Type>& all, const std::string& name,
                                             std::string& error) {
    std::vector<std::string> names;
    for (const Type& t : all) {
        if (t.name == name || t.qualifiedName == name) return &t;
        names.push_back(t.name);
    }
    error = fmt::format("there is no component or asset type \"{}\"{}", name, DidYouMean(name, names));
    return nullptr;
}

std::string FieldCatalog::Describe(const Type& type) {
    std::string text = fmt::format("{} ({}, {})\n", type.name, type.component ? "component" : "data asset",
                                   type.qualifiedName);
    if (type.fields.empty()) text += "  no fields\n";
    // The longest path sets the column: beside "levels[].name" with 13 characters, "_hp" is padded
    // by 10 spaces so that the kinds line up.
    std::size_t width = 0;
    for (const Field& f : type.fields) width = std::max(width, f.path.size());
    for (const Field& f : type.fields) {
        text += fmt::format("  {:<{}}  {}", f.path, width, f.kind);
        if (!f.rule.empty()) text += fmt::format(", {}", f.rule);
        if (!f.defaultValue.empty()) text += fmt::format("; default {}", f.defaultValue);
        text += "\n";
    }
    if (type.component && !type.methods.empty()) {
        text += "  methods that events can call:\n";
        for (const Method& m : type.methods) text += fmt::format("    {} ({})\n", m.name, m.argument);
    }
    return text;
}

}  // namespace Engine
