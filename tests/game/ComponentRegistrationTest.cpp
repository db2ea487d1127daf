#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"

namespace {

namespace fs = std::filesystem;

// Every class in the engine's and the game's headers, with the class it derives from and whether
// it can be made (no pure virtual function: one class per header, so the header's text tells).
struct ClassInfo {
    std::string base;
    std::string header;
    bool abstract = false;
};

std::map<std::string, ClassInfo> ScanHeaders() {
    std::map<std::string, ClassInfo> classes;
    const std::regex declaration(R"(class\s+(\w+)(?:\s+final)?\s*:\s*public\s+([\w:]+))");
    const std::regex pureVirtual(R"(\)\s*(const\s*)?=\s*0\s*;)");
    for (const char* folder : {"engine", "game"})
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            const bool pure = std::regex_search(source, pureVirtual);
            for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
                const std::string name = (*it)[1];
                std::string base = (*it)[2];
                if (const auto colon = base.rfind("::"); colon != std::string::npos)
                    base = base.substr(colon + 2);
                const std::regex protectedConstructor(R"(protected:(?:(?!public:)[\s\S])*\b)" + name +
                                                      R"(\(\))");
                classes[name] = {base, entry.path().generic_string(),
                                 pure || std::regex_search(source, protectedConstructor)};
            }
        }
    return classes;
}

bool IsComponent(const std::string& name, const std::map<std::string, ClassInfo>& classes) {
    for (std::string at = name; !at.empty();) {
        if (at == "Component") return true;
        auto it = classes.find(at);
        if (it == classes.end()) return false;
        at = it->second.base;
    }
    return false;
}

// A component that content cannot name is a component a designer cannot use: every class that
// can be made must be registered with HALVORN_COMPONENT in its .cpp.
TEST(ComponentRegistration, EveryConcreteComponentOfTheEngineAndTheGameCanBeNamedInContent) {
    const auto classes = ScanHeaders();
    std::set<std::string> checked;
    for (const auto& [name, info] : classes) {
        // Every object has its Transform; content sets it with "transform", never as a component.
        if (name == "Transform" || name == "Component" || info.abstract || !IsComponent(name, classes))
            continue;
        checked.insert(name);
        EXPECT_NE(Engine::ComponentRegistry::Find(name), nullptr)
            << name << " (" << info.header << ") is not registered: add HALVORN_COMPONENT(" << name
            << "); to its .cpp";
    }
    // The scan itself must see the components, or the check above passes on nothing.
    for (const char* known : {"MeshRenderer", "Label", "Button", "BoxCollider", "AnalyticsInitializer"})
        EXPECT_EQ(checked.count(known), 1u) << known << " was not found by the header scan";
    EXPECT_EQ(checked.count("Graphic"), 0u) << "an abstract base cannot be made from content";
}

}  // namespace
