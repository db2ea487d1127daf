/*
 * Reads the fields of a JSON object into C++ variables, one call per field. Begin pushes the
 * object as the first frame; each field method then calls Take, which finds the value by key in an
 * object or by position in a list, and converts it. A missing field leaves the variable as it was,
 * and a wrong one adds an error with its JSON pointer, so a single pass can report many mistakes.
 * BeginList and BeginRecord push a nested frame for the fields that follow. EndRecord pops a
 * record and reports the keys nobody asked for, so it must come after the last field.
 */
#include "engine/assets/JsonFieldReader.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/math/FloatRange.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/AssetNames.h"
#include "engine/core/Layers.h"
#include "engine/core/NearestNames.h"

namespace Engine {

namespace {

// The list must end with a null pointer, here and in CountNames. The names Left and Right give
// "one of Left, Right (or its number)".
std::string EnumChoices(const char* const* names) {
    std::string text = "one of ";
    for (const char* const* n = names; *n; ++n) text += fmt::format("{}{}", n == names ? "" : ", ", *n);
    return text + " (or its number)";
}

std::size_t CountNames(const char* const* names) {
    std::size_t n = 0;
    while (names[n]) ++n;
    return n;
}

// The nearest names, or else all of them.
std::string Hint(const std::string& name, const std::vector<std::string>& names, const std::string& all) {
    std::string near = DidYouMean(name, names);
    return near.empty() ? "; its methods are " + all : near;
}

// Accepts 3 and 3.0 but not 2.5. `out` is written only on success, so a caller's default survives
// a refusal.
bool WholeNumber(const Json& v, long long& out) {
    // Comes before the signed test because nlohmann's is_number_integer is true for unsigned
    // values too, and one above the signed maximum would turn negative in the conversion.
    if (v.is_number_unsigned()) {
        if (v.get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return false;
        out = static_cast<long long>(v.get<unsigned long long>());
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<long long>();
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The limit lies just under 2^63, about 9.22e18, beyond which the cast to long long would
        // be undefined.
        if (std::floor(d) != d || std::abs(d) > 9.0e18) return false;
        out = static_cast<long long>(d);
        return true;
    }
    return false;
}

// Goes through long long so that 3000000000 is refused and not wrapped into a negative int.
bool IntNumber(const Json& v, int& out) {
    long long n = 0;
    if (!WholeNumber(v, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(n);
    return true;
}

// Finite numbers only, never the texts "NaN" and "Infinity": content holds amounts, sizes, times
// and positions, and a NaN or an infinity in one of them spreads through everything computed from it.
bool FloatNumber(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const std::optional<float> narrowed = NarrowToFloat(v.get<double>());
    if (narrowed) out = *narrowed;
    return narrowed.has_value();
}

// Words the error after FloatNumber has refused the value, so a number that arrives here is one
// that did not fit a float. JSON has no literal for NaN or infinity, hence the comparison with
// strings.
const char* NumberExpected(const Json& got) {
    if (got.is_number()) return "a number a float can hold (between -3.4e38 and 3.4e38)";
    const bool nonFinite = got == "NaN" || got == "Infinity" || got == "-Infinity";
    return nonFinite ? "a finite number" : "a number";
}

}  // namespace

// A true result means that a frame is open. Frames keep pointers into `object`, which must
// therefore stay alive and unchanged until reading ends. The pointer given here goes in front of
// every location reported later.
bool JsonFieldReader::Begin(const Json& object, std::string_view pointer) {
    _base = std::string(pointer);
    _depth = 0;
    _current = {};
    if (!object.is_object()) {
        ErrorAt(_base,
                fmt::format("expected an object of field values, got {}", JsonDocument::Describe(object)));
        return false;
    }
    Push(object);
    return true;
}

// Frames left over from earlier nodes are used again, so every member has to be reset here. The
// place is the token Take has just set, which is how the node was reached from its parent.
void JsonFieldReader::Push(const Json& node) {
    if (_frames.size() <= _depth) _frames.emplace_back();
    Frame& f = _frames[_depth++];
    f.node = &node;
    f.place = _current;
    f.next = 0;
    f.found = 0;
    f.asked.clear();
}

// Sets _current even when nothing is found, because errors and default checks take their location
// from it. In a list the name is ignored and the elements are handed out in order until they run
// out, then null. In an object the name must not be null, and its pointer is kept until EndRecord,
// so it must live that long.
const Json* JsonFieldReader::Take(const char* name) {
    Frame& f = _frames[_depth - 1];
    if (f.node->is_array()) {
        _current = {{}, f.next, true};
        return f.next < f.node->size() ? &(*f.node)[f.next++] : nullptr;
    }
    _current = {name, 0, false};
    f.asked.push_back(name);
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    // EndRecord compares this count with the number of keys, which relies on each name being asked
    // for once per object.
    ++f.found;
    return &*it;
}

// Joins the base, the places of the open frames and, if given, one more token: element 2 of the
// list "sizes" under an empty base is "/sizes/2".
std::string JsonFieldReader::Pointer(const Token* last) const {
    std::string p = _base;
    auto append = [&p](const Token& t) {
        p += '/';
        p += t.isIndex ? std::to_string(t.index) : JsonDocument::PointerToken(t.key);
    };
    // Starts at 1 because frame 0 is the object given to Begin, whose place is already in _base.
    for (std::size_t i = 1; i < _depth; ++i) append(_frames[i].place);
    if (last) append(*last);
    return p;
}

void JsonFieldReader::ErrorAt(std::string location, std::string message) {
    _errors.push_back({_file, std::move(location), std::move(message)});
}

// Blames the value taken last, so it has to be called before the next Take moves _current on.
void JsonFieldReader::Error(const Json& got, std::string_view expected) {
    ErrorAt(Pointer(&_current), fmt::format("expected {}, got {}", expected, JsonDocument::Describe(got)));
}

void JsonFieldReader::Bool(const char* name, bool& value) {
    const Json* v = Take(name);
    if (!v) return;
    if (v->is_boolean())
        value = v->get<bool>();
    else
        Error(*v, "true or false");
}

// IntNumber has already stored the number when the bounds are tested, so one outside them is
// reported but stays in `value`.
void JsonFieldReader::Int(const char* name, int& value) {
    const Json* v = Take(name);
    if (!v) return;
    if (!IntNumber(*v, value))
        Error(*v, "a whole number");
    else
        CheckBounds(*v, value, "a whole number");
}

void JsonFieldReader::Float(const char* name, float& value) {
    const Json* v = Take(name);
    if (!v) return;
    if (!FloatNumber(*v, value))
        Error(*v, NumberExpected(*v));
    else
        CheckBounds(*v, value, "a number");
}

// An int converts to double exactly, so one check serves both Int and Float.
void JsonFieldReader::CheckBounds(const Json& got, double value, std::string_view kind) {
    // NaN is outside every range: "never below 0" must not let it through.
    if (rule() && rule()->bounded() && !rule()->Allows(value))
        Error(got, fmt::format("{} {}", kind, rule()->Describe()));
}

// A missing field is not skipped here as it is elsewhere: the text already in `value` is checked
// as a default. This needs a name; an element read from a list without one has no default to
// check.
void JsonFieldReader::String(const char* name, std::string& value) {
    const Json* v = Take(name);
    if (!v) {
        // A name the code gives by default must exist too: a label's default font is as needed as
        // a chosen one.
        if (name) CheckAssetName(value, Pointer(&_current), true);
        return;
    }
    if (v->is_string()) {
        value = v->get<std::string>();
        CheckAssetName(value, Pointer(&_current), false);
    } else {
        Error(*v, "a string");
    }
}

// An empty value passes: it names no asset. Kinds with a text check are settled by that check
// alone; for the others the value must exist as an asset of that kind.
void JsonFieldReader::CheckAssetName(const std::string& value, const std::string& at, bool isDefault) {
    if (!rule() || !rule()->assetKind || value.empty()) return;
    if (const AssetNames::TextCheck* check = AssetNames::FindTextCheck(rule()->assetKind)) {
        if (std::string problem = check->problem(value); !problem.empty())
            ErrorAt(at, problem + (isDefault ? "; the field is not set, and this is its default" : ""));
        return;
    }
    const AssetNames::Kind* kind = AssetNames::Find(rule()->assetKind);
    // Reported as an error, not passed over, so that a field whose asset kind is not registered
    // does not go unchecked.
    if (!kind) {
        ErrorAt(at, fmt::format("names a {}, a kind of asset this program cannot load", rule()->assetKind));
        return;
    }
    if (kind->exists(value)) return;
    std::string source = kind->source;
    // Puts the value where the source text says "<name>", which is 6 characters long:
    // "fonts/<name>.ttf" with the value "menu" would read "fonts/menu.ttf".
    if (const auto at = source.find("<name>"); at != std::string::npos) source.replace(at, 6, value);
    ErrorAt(at, fmt::format("there is no {} \"{}\" ({}){}{}", kind->name, value, source,
                            kind->known ? DidYouMean(value, kind->known()) : std::string(),
                            isDefault ? "; the field is not set, and this is its default" : ""));
}

// Without names any whole number is taken. With the names Left and Right, "Right" and 1 both store
// 1, while 2 and "right" are refused: the spelling must match exactly, and a number must be an
// index into the list.
void JsonFieldReader::Enum(const char* name, long long& value, const char* const* names) {
    const Json* v = Take(name);
    if (!v) return;
    if (!names) {
        if (!WholeNumber(*v, value)) Error(*v, "a whole number");
        return;
    }
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        for (std::size_t i = 0; names[i]; ++i)
            if (s == names[i]) {
                value = static_cast<long long>(i);
                return;
            }
    } else if (long long n = 0;
               WholeNumber(*v, n) && n >= 0 && static_cast<std::size_t>(n) < CountNames(names)) {
        value = n;
        return;
    }
    Error(*v, EnumChoices(names));
}

// May have filled part of `out` when it returns false. Callers therefore read into a local array
// and copy it only on success, so a bad list cannot leave a half-changed vector.
bool JsonFieldReader::Numbers(const Json& v, float* out, std::size_t count) {
    if (!v.is_array() || v.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!FloatNumber(v[i], out[i])) return false;
    return true;
}

void JsonFieldReader::Vec2(const char* name, Vector2& value) {
    const Json* v = Take(name);
    if (!v) return;
    float xy[2];
    if (Numbers(*v, xy, 2))
        value = {xy[0], xy[1]};
    else
        Error(*v, "a list of 2 numbers [x, y]");
}

void JsonFieldReader::Vec3(const char* name, Vector3& value) {
    const Json* v = Take(name);
    if (!v) return;
    float xyz[3];
    if (Numbers(*v, xyz, 3))
        value = {xyz[0], xyz[1], xyz[2]};
    else
        Error(*v, "a list of 3 numbers [x, y, z]");
}

// The same contract as Numbers: on false, `out` may be partly written.
bool JsonFieldReader::WholeNumbers(const Json& v, int* out, std::size_t count) {
    if (!v.is_array() || v.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!IntNumber(v[i], out[i])) return false;
    return true;
}

void JsonFieldReader::Vec2Int(const char* name, Vector2Int& value) {
    const Json* v = Take(name);
    if (!v) return;
    int xy[2];
    if (WholeNumbers(*v, xy, 2))
        value = {xy[0], xy[1]};
    else
        Error(*v, "a list of 2 whole numbers [x, y]");
}

void JsonFieldReader::Vec3Int(const char* name, Vector3Int& value) {
    const Json* v = Take(name);
    if (!v) return;
    int xyz[3];
    if (WholeNumbers(*v, xyz, 3))
        value = {xyz[0], xyz[1], xyz[2]};
    else
        Error(*v, "a list of 3 whole numbers [x, y, z]");
}

void JsonFieldReader::ColorField(const char* name, Color& value) {
    const Json* v = Take(name);
    if (!v) return;
    // Alpha starts at 1 for the three-number form. A list of the wrong length is refused before
    // anything is written, so trying four first leaves that 1 in place: [0.5, 0.2, 0.1] gives
    // alpha 1.
    float rgba[4] = {0, 0, 0, 1};
    if (Numbers(*v, rgba, 4) || Numbers(*v, rgba, 3))
        value = {rgba[0], rgba[1], rgba[2], rgba[3]};
    else
        Error(*v, "a list of 4 numbers [r, g, b, a] (or 3, opaque)");
}

void JsonFieldReader::QuaternionField(const char* name, Quaternion& value) {
    const Json* v = Take(name);
    if (!v) return;
    float euler[3];
    // Content gives angles; the quaternion is computed here, so the numbers in the file are not
    // its components.
    if (Numbers(*v, euler, 3))
        value = Rotation::Euler(euler[0], euler[1], euler[2]);
    else
        Error(*v, "a list of 3 Euler angles in degrees [x, y, z]");
}

// Two forms give the same mask: the number 5 is taken as bits, and the list [0, 2] sets bits 1 and
// 4, which is also 5. Inside a list a number is a layer, not a set of bits.
void JsonFieldReader::LayerMaskField(const char* name, LayerMask& value) {
    const Json* v = Take(name);
    if (!v) return;
    long long bits = 0;
    if (WholeNumber(*v, bits) && bits >= 0 && bits <= 0xFFFFFFFFll) {
        value.bits = static_cast<std::uint32_t>(bits);
        return;
    }
    if (!v->is_array()) {
        Error(*v, "a list of layer names, or a whole number of layer bits");
        return;
    }
    const std::string at = Pointer(&_current);
    LayerMask mask;
    // The loop goes on after a bad entry so that each one is reported, but the mask is stored only
    // if all were good; a partial mask would silently leave layers out.
    bool ok = true;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const int layer = LayerNumber((*v)[i], fmt::format("{}/{}", at, i));
        if (layer < 0)
            ok = false;
        else
            mask.bits |= 1u << layer;
    }
    if (ok) value = mask;
}

// Returns -1 after adding its own error at `at`, so the caller must not report again. The range
// test also matters to the caller, which shifts a bit by the result.
int JsonFieldReader::LayerNumber(const Json& v, const std::string& at) {
    if (long long n = 0; WholeNumber(v, n) && n >= 0 && n < Layers::count) return static_cast<int>(n);
    if (v.is_string()) {
        const auto& name = v.get_ref<const std::string&>();
        if (const int n = Layers::NumberOf(name); n >= 0) return n;
        ErrorAt(at, fmt::format("unknown layer \"{}\"{}; layers are named in data/ProjectSettings.json", name,
                                DidYouMean(name, Layers::Names())));
        return -1;
    }
    ErrorAt(at, "expected a layer name or a number from 0 to 31, got " + JsonDocument::Describe(v));
    return -1;
}

// A plain path is looked up among the file's own objects, or among the templates when the scope
// has no own objects; the {"template": path} form looks only among the templates. Every null
// result has added an error.
Object* JsonFieldReader::FindObject(const Json& v, const RefTarget& target, const std::string& at) {
    const ObjectPaths* paths = nullptr;
    const Json* path = nullptr;
    if (v.is_string()) {
        paths = _scope.own ? _scope.own : _scope.templates;
        path = &v;
    } else if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string()) {
        paths = _scope.templates;
        path = &v["template"];
    }
    // Reached for a value of the wrong shape, and also when the scope has no set of paths for the
    // form used.
    if (!paths) {
        ErrorAt(at, fmt::format("expected an object path or {{\"template\": path}}, got {}",
                                JsonDocument::Describe(v)));
        return nullptr;
    }
    std::string error;
    Object* found = paths->FindTarget(path->get_ref<const std::string&>(), target, error);
    if (!found) ErrorAt(at, std::move(error));
    return found;
}

// Null in the file clears the reference, while a missing field or a failed lookup leaves it as it
// was.
void JsonFieldReader::RefField(const char* name, RefBase& ref, const RefTarget& target) {
    const Json* v = Take(name);
    if (!v) return;
    if (v->is_null()) {
        ref.RebindUnchecked(nullptr);
        return;
    }
    // Tested here although FindObject looks at the shape too, because null is allowed in this
    // place and the message has to say so.
    if (!v->is_string() && !(v->is_object() && v->size() == 1 && v->contains("template"))) {
        Error(*v, "an object path, {\"template\": path} or null");
        return;
    }
    if (Object* found = FindObject(*v, target, Pointer(&_current))) ref.RebindUnchecked(found);
}

// A bad binding is reported and left out while the good ones are kept, so one mistake does not
// hide those in later entries. An empty list is handed over as well, unlike a missing field, which
// does not touch the event.
void JsonFieldReader::EventField(const char* name, ContentEventBase& event) {
    const Json* v = Take(name);
    if (!v) return;
    if (!v->is_array()) {
        Error(*v, "a list of bindings {\"object\": path, \"component\": type, \"method\": name}");
        return;
    }
    const std::string at = Pointer(&_current);
    std::vector<EventBinding> list;
    for (std::size_t i = 0; i < v->size(); ++i) {
        EventBinding binding;
        if (ReadBinding((*v)[i], fmt::format("{}/{}", at, i), event.raised(), binding))
            list.push_back(std::move(binding));
    }
    event.bindings(std::move(list));
}

// Resolves a binding step by step: object, then component, then method, then argument, each looked
// up in the one before. A failed step ends the reading of this entry with an error at its own key.
// `out` may be partly filled by then, so the caller uses it only on true.
bool JsonFieldReader::ReadBinding(const Json& entry, const std::string& at, const EventArgument& raised,
                                  EventBinding& out) {
    if (!entry.is_object()) {
        ErrorAt(at, "expected a binding {\"object\": path, \"component\": type, \"method\": name}, got " +
                        JsonDocument::Describe(entry));
        return false;
    }
    // An unknown key is reported without ending the read, so a misspelt "argument" does not make
    // the whole binding fail by itself.
    for (const auto& item : entry.items())
        if (item.key() != "object" && item.key() != "component" && item.key() != "method" &&
            item.key() != "argument")
            ErrorAt(at + "/" + JsonDocument::PointerToken(item.key()),
                    "unknown key; a binding has object, component, method and argument");
    for (const char* key : {"object", "component", "method"})
        if (!entry.contains(key)) {
            // The comparison goes through string_view because comparing two const char* would
            // compare addresses, not text.
            ErrorAt(at + "/" + key, key == std::string_view("object") ? "missing: name the object to call"
                                    : key == std::string_view("component")
                                        ? "missing: name the component's type"
                                        : "missing: name the method to call");
            return false;
        }
    // The cast relies on the target passed along: FindObject is asked for a GameObject.
    auto* object =
        static_cast<GameObject*>(FindObject(entry["object"], RefTarget::Of<GameObject>(), at + "/object"));
    if (!object) return false;

    const Json& type = entry["component"];
    if (!type.is_string()) {
        ErrorAt(at + "/component", "expected a component type name, got " + JsonDocument::Describe(type));
        return false;
    }
    // "GameObject" names the object itself, for what every object can do (SetActive).
    Object* target = object;
    MethodList methods;
    if (type == "GameObject") {
        out.component = "GameObject";
        methods = MethodList::OfGameObject();
    } else {
        std::string error;
        const ComponentRegistry::Entry* registered =
            ComponentRegistry::Find(type.get_ref<const std::string&>(), &error);
        if (!registered) {
            ErrorAt(at + "/component", error);
            return false;
        }
        Component* component = nullptr;
        std::string present;
        // Takes the first component of the type but runs to the end, since the error below lists
        // everything the object has.
        for (const auto& c : object->components()) {
            if (!component && c->type().qualifiedName == registered->type->qualifiedName) component = c.get();
            present +=
                fmt::format("{}{}", present.empty() ? "" : ", ", ComponentRegistry::ContentName(c->type()));
        }
        // Stores the registry's name for the type, not the text from the file, so the binding
        // holds one spelling.
        out.component = ComponentRegistry::ContentName(*registered->type);
        if (!component) {
            ErrorAt(at + "/component", fmt::format("\"{}\" has no {} component; its components are {}",
                                                   object->name(), out.component, present));
            return false;
        }
        target = component;
        methods = MethodList::Of(*component);
    }

    const Json& methodName = entry["method"];
    if (!methodName.is_string()) {
        ErrorAt(at + "/method", "expected a method name, got " + JsonDocument::Describe(methodName));
        return false;
    }
    const InvocableMethod* method = methods.Find(methodName.get_ref<const std::string&>());
    if (!method) {
        // The names are needed twice: as candidates for the nearest match, and joined as the full
        // list for when none is near.
        std::vector<std::string> names;
        for (const InvocableMethod& m : methods.methods()) names.push_back(m.name);
        std::string all;
        for (const std::string& n : names) all += fmt::format("{}{}", all.empty() ? "" : ", ", n);
        ErrorAt(at + "/method",
                names.empty() ? fmt::format("{} has no methods that content can call", out.component)
                              : fmt::format("{} has no method {} that content can call{}", out.component,
                                            JsonDocument::Describe(methodName),
                                            Hint(methodName.get_ref<const std::string&>(), names, all)));
        return false;
    }

    // Filled only now that object, component and method are all known.
    out.target.RebindUnchecked(target);
    out.method = method->name;
    out.call = method->call;
    out.objectName = object->name();
    // An argument in the file wins, even when the event passes a value the method could take.
    if (auto argument = entry.find("argument"); argument != entry.end())
        return ReadArgument(*argument, at + "/argument", *method, out.argument);
    if (method->argument.kind == EventArgument::Kind::None) return true;
    // For a method that takes an int, an event that raises an int needs no "argument": passRaised
    // marks that its value is handed on. If the event raises nothing, or something that does not
    // match, the file has to give the value.
    if (method->argument.Matches(raised)) {
        out.passRaised = true;
        return true;
    }
    ErrorAt(
        at + "/method",
        raised.kind == EventArgument::Kind::None
            ? fmt::format("{} takes {}: give it as \"argument\"", method->name, method->argument.Describe())
            : fmt::format("{} takes {}, but this event passes {}: give the value as \"argument\"",
                          method->name, method->argument.Describe(), raised.Describe()));
    return false;
}

// Converts by what the method takes, not by what the JSON looks like: 3 becomes an int for one
// method and a float for another. The simple kinds set `ok` and share the error at the end; the
// cases for None and Object return on their own, because their errors are already reported.
bool JsonFieldReader::ReadArgument(const Json& v, const std::string& at, const InvocableMethod& method,
                                   EventValue& out) {
    const EventArgument& wanted = method.argument;
    bool ok = false;
    switch (wanted.kind) {
        case EventArgument::Kind::None:
            ErrorAt(at, fmt::format("{} takes no argument", method.name));
            return false;
        case EventArgument::Kind::Bool:
            if ((ok = v.is_boolean())) out = v.get<bool>();
            break;
        case EventArgument::Kind::Int: {
            int n = 0;
            if ((ok = IntNumber(v, n))) out = n;
            break;
        }
        case EventArgument::Kind::Float: {
            float f = 0;
            if ((ok = FloatNumber(v, f))) out = f;
            break;
        }
        case EventArgument::Kind::String:
            if ((ok = v.is_string())) out = v.get<std::string>();
            break;
        case EventArgument::Kind::Object:
            // Null is a valid argument here and passes an empty reference, without a lookup.
            if (v.is_null()) {
                out = Ref<Object>();
                return true;
            }
            if (Object* found = FindObject(v, wanted.object, at)) {
                out = Ref<Object>(found);
                return true;
            }
            return false;
    }
    if (!ok)
        ErrorAt(at, fmt::format("expected {} (what {} takes), got {}", wanted.Describe(), method.name,
                                JsonDocument::Describe(v)));
    return ok;
}

// Null clears the asset, and a string must be one that Bind accepts. The wrong type and the
// unknown name get separate messages, so a reader can tell a typing mistake from a missing asset.
void JsonFieldReader::AssetField(const char* name, AssetRefBase& asset) {
    const Json* v = Take(name);
    if (!v) return;
    if (v->is_null())
        asset.Clear();
    else if (!v->is_string())
        Error(*v, fmt::format("the name of a {} asset or null", asset.assetTypeName()));
    else if (!asset.Bind(v->get_ref<const std::string&>()))
        ErrorAt(Pointer(&_current), fmt::format("there is no {} asset named {}", asset.assetTypeName(),
                                                JsonDocument::Describe(*v)));
}

// `size` works both ways: for a fixed list it gives the length the file must match, for a
// resizable one it receives the length found. A fixed list of 3 refuses 2 elements. False means
// that no frame was pushed, so there is nothing to read or close.
bool JsonFieldReader::BeginList(const char* name, std::size_t& size, bool resizable) {
    const Json* v = Take(name);
    if (!v) return false;
    if (!v->is_array()) {
        Error(*v, resizable ? std::string("a list") : fmt::format("a list of {} elements", size));
        return false;
    }
    if (!resizable && v->size() != size) {
        Error(*v, fmt::format("a list of {} elements", size));
        return false;
    }
    size = v->size();
    // Must follow Take directly, since Push records _current as the place of the new frame.
    Push(*v);
    return true;
}

// As with lists, a frame is open only after true, and only then may EndRecord be called.
bool JsonFieldReader::BeginRecord(const char* name) {
    const Json* v = Take(name);
    if (!v) return false;
    if (!v->is_object()) {
        Error(*v, "an object");
        return false;
    }
    Push(*v);
    return true;
}

void JsonFieldReader::EndRecord() {
    const Frame& f = _frames[_depth - 1];
    // A cheap test for the usual case: if as many keys were found as the object has, all are
    // known. With three keys in the file and two found, one is unknown, and only then are the
    // names compared.
    if (f.found < f.node->size()) {
        std::string fields;
        for (const char* a : f.asked) fields += fmt::format("{}{}", fields.empty() ? "" : ", ", a);
        const std::string message = fields.empty() ? "unknown field: there are no fields here"
                                                   : "unknown field; the fields here are " + fields;
        for (const auto& item : f.node->items()) {
            bool known = false;
            for (const char* a : f.asked) known = known || item.key() == a;
            if (known) continue;
            // The location is built while this frame is still open, so the pointer includes the
            // record that holds the key. Lowering _depth first would drop that part of the path.
            const Token key{item.key(), 0, false};
            ErrorAt(Pointer(&key), message);
        }
    }
    --_depth;
}

}  // namespace Engine
