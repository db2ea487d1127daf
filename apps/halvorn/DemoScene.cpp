#include "apps/halvorn/DemoScene.h"

#include <fmt/format.h>

#include <charconv>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Demo {

void Walker::FixedUpdate() {
    transform().Translate({0.0f, 0.0f, _speed * Engine::Time::deltaTime()});
    if (transform().position().z >= _goal) {
        onArrived(*this);
        gameObject().SetActive(false);
    }
}

void Referee::Watch(Walker& walker) {
    walker.onArrived += Engine::Bind(*this, &Referee::OnArrived);
}

void Referee::Start() {
    onReport(fmt::format("t={:.2f}s  the referee starts watching", Engine::Time::time()));
    StartRoutine(Bell());
}

void Referee::OnArrived(Walker& walker) {
    ++_arrivals;
    onReport(fmt::format("t={:.2f}s  {} arrived at z={:.2f} (arrival {})", Engine::Time::time(),
                         walker.name(), walker.transform().position().z, _arrivals));
}

Engine::Routine Referee::Bell() {
    for (int ring = 1;; ++ring) {
        co_await Engine::WaitForSeconds(1.0f);
        onReport(fmt::format("t={:.2f}s  bell {} (routine on game time)", Engine::Time::time(), ring));
    }
}

void DemoHud::Setup(Engine::UI::Label& coins, Engine::UI::Image& bar, Engine::UI::Button& button,
                    std::string coinsFile) {
    _coinsLabel = coins;
    _bar = bar;
    _coinsFile = std::move(coinsFile);
    button.onClick += Engine::Bind(*this, &DemoHud::OnUpgrade);
}

void DemoHud::Start() {
    if (_coinsFile.empty() || !Engine::FileSystem::FileExists(_coinsFile)) return;
    // A file that holds no count (cut short, edited by hand) leaves the starting coins.
    const std::string text = Engine::FileSystem::ReadAllBytes(_coinsFile);
    int coins = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), coins);
    if (error != std::errc() || end != text.data() + text.size() || coins < 0) {
        Engine::Log::Warning("the coins in " + _coinsFile + " do not read as a count; starting from " +
                             std::to_string(_coins));
        return;
    }
    _coins = coins;
    onReport(fmt::format("coins {} kept from an earlier run", _coins));
}

void DemoHud::OnUpgrade() {
    _coins += 250;
    onReport(fmt::format("t={:.2f}s  upgrade bought: coins {}", Engine::Time::time(), _coins));
    if (_coinsFile.empty()) return;
    try {
        const auto slash = _coinsFile.rfind('/');
        if (slash != std::string::npos && slash > 0)
            Engine::FileSystem::CreateDirectory(_coinsFile.substr(0, slash));
        Engine::FileSystem::WriteAllBytesAtomic(_coinsFile, std::to_string(_coins));
    } catch (const Engine::FileSystemError& e) {
        Engine::Log::Warning(std::string("the coins are not kept: ") + e.what());
    }
}

void DemoHud::Update() {
    // The bar fills over four seconds, then starts again from the other end.
    float phase = std::fmod(Engine::Time::time() / 4.0f, 2.0f);
    _bar->fillOrigin(phase < 1.0f ? 0 : 1);
    _bar->fillAmount(phase < 1.0f ? phase : 2.0f - phase);
    _coinsLabel->text(fmt::format("<sprite name=Coin>{}", _coins));
}

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
namespace UI = Engine::UI;

Material& LitMaterial(const std::string& name, Color color) {
    if (Material* m = Material::Load("Demo/" + name)) return *m;
    Material m("Lit", name);
    m.SetColor("_Color", color);
    return Material::Register("Demo/" + name, std::move(m));
}

GameObject& Model(Engine::Scene& scene, const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                  std::vector<Ref<Material>> materials, Engine::Transform* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.AddComponent<Engine::MeshFilter>().sharedMesh(std::move(mesh));
    o.AddComponent<Engine::MeshRenderer>().sharedMaterials(std::move(materials));
    return o;
}

// A walker: a capsule body and a round head, one mesh with a submesh each.
std::shared_ptr<Engine::Mesh> WalkerMesh() {
    auto body = Engine::Primitives::Capsule(0.35f, 1.4f);
    auto head = Engine::Primitives::Sphere(0.3f);
    Engine::Primitives::Part parts[] = {
        {body.get(), glm::translate(glm::mat4(1.0f), Vector3{0, 0.7f, 0}), 0},
        {head.get(), glm::translate(glm::mat4(1.0f), Vector3{0, 1.65f, 0}), 1},
    };
    return Engine::Primitives::Combine(parts, "Walker");
}

UI::RectTransform& Rect(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rt = o.AddComponent<UI::RectTransform>();
    rt.anchors(anchor, anchor);
    rt.pivot({0.5f, 0.5f});
    rt.sizeDelta(size);
    rt.anchoredPosition(position);
    return rt;
}

UI::Label& Text(Engine::Scene& scene, Engine::Transform& parent, const std::string& text, float size,
                Vector2 boxSize, Color color = Color::White()) {
    GameObject& o = scene.CreateObject("Text", &parent);
    Rect(o, {0.5f, 0.5f}, {0, 0}, boxSize);
    auto& label = o.AddComponent<UI::Label>();
    label.text(text);
    label.fontSize(size);
    label.color(color);
    return label;
}

DemoLayout BuildVisuals(Engine::Scene& scene, const std::vector<GameObject*>& walkers,
                        std::function<void(const std::string&)> report, const std::string& coinsFile) {
    DemoLayout layout;
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag(Engine::Camera::mainCameraTag);
    camera.AddComponent<Engine::Camera>().fieldOfView(50.0f);
    camera.transform().position({0.0f, 8.0f, -8.5f});
    camera.transform().rotation(
        Engine::Rotation::LookRotation(Vector3{0.0f, 0.5f, 2.5f} - Vector3{0.0f, 8.0f, -8.5f}));

    GameObject& sun = scene.CreateObject("Sun");
    sun.AddComponent<Engine::Light>().intensity(0.9f);
    sun.transform().rotation(Engine::Rotation::Euler(50.0f, -30.0f, 0.0f));

    Model(scene, "Ground", Engine::Primitives::Plane(16.0f),
          {Ref<Material>(LitMaterial("Ground", {0.35f, 0.55f, 0.3f}))})
        .transform()
        .position({0.0f, 0.0f, 2.5f});
    const Color bodies[] = {{0.85f, 0.25f, 0.2f}, {0.25f, 0.45f, 0.9f}, {0.95f, 0.75f, 0.2f}};
    Material& skin = LitMaterial("Skin", {0.55f, 0.8f, 0.4f});
    auto walkerMesh = WalkerMesh();  // one mesh for all: they draw instanced
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        Material& body = LitMaterial("Body" + std::to_string(i), bodies[i % 3]);
        GameObject& m = Model(scene, "Model", walkerMesh, {Ref<Material>(body), Ref<Material>(skin)},
                              &walkers[i]->transform());
        if (i == 0) layout.model = &m;
    }
    // A few props: a spawner block and a weapon post.
    Model(scene, "Spawner", Engine::Primitives::Cube(1.0f),
          {Ref<Material>(LitMaterial("Spawner", {0.6f, 0.6f, 0.65f}))})
        .transform()
        .position({-2.3f, 0.5f, 1.0f});
    Model(scene, "Weapon", Engine::Primitives::Cylinder(0.3f, 1.2f),
          {Ref<Material>(LitMaterial("Weapon", {0.5f, 0.4f, 0.7f}))})
        .transform()
        .position({2.3f, 0.6f, 1.5f});

    // A label floating over the first walker, turned to the camera.
    GameObject& sign = scene.CreateObject("Sign", &walkers[0]->transform());
    sign.transform().localPosition({0.0f, 2.5f, 0.0f});
    sign.transform().localScale(Vector3{0.008f});
    auto& signCanvas = sign.AddComponent<UI::Canvas>();
    signCanvas.renderMode(UI::Canvas::RenderMode::WorldSpace);
    signCanvas.faceCamera(true);
    sign.AddComponent<UI::RectTransform>().sizeDelta({300.0f, 100.0f});
    layout.worldLabel = &Text(scene, sign.transform(), "+<sprite name=\"Coin\">5", 72.0f, {300.0f, 100.0f},
                              {1.0f, 0.95f, 0.4f})
                             .gameObject();

    // The HUD.
    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<UI::Canvas>();
    GameObject& counter = scene.CreateObject("Coins", &hud.transform());
    Rect(counter, {0.0f, 1.0f}, {220.0f, -90.0f}, {380.0f, 110.0f});
    auto& coins = counter.AddComponent<UI::Label>();
    coins.fontSize(80.0f);
    coins.alignment(UI::TextAlignment::Left);

    GameObject& barBack = scene.CreateObject("BarBack", &hud.transform());
    Rect(barBack, {0.5f, 1.0f}, {0.0f, -250.0f}, {760.0f, 70.0f});
    barBack.AddComponent<UI::Image>().color({0.1f, 0.12f, 0.16f, 0.85f});
    GameObject& bar = scene.CreateObject("Bar", &barBack.transform());
    Rect(bar, {0.5f, 0.5f}, {0.0f, 0.0f}, {740.0f, 50.0f});
    auto& fill = bar.AddComponent<UI::Image>();
    fill.color({0.3f, 0.85f, 0.35f});
    fill.type(UI::Image::Type::Filled);
    Text(scene, barBack.transform(), "<sprite name=\"Zombie\">MISSION 1-1", 44.0f, {740.0f, 70.0f});
    layout.bar = &bar;

    GameObject& buttonObject = scene.CreateObject("UpgradeButton", &hud.transform());
    Rect(buttonObject, {0.5f, 0.0f}, {0.0f, 220.0f}, {640.0f, 200.0f});
    buttonObject.AddComponent<UI::Image>().color({0.95f, 0.55f, 0.15f});
    auto& button = buttonObject.AddComponent<UI::Button>();
    Text(scene, buttonObject.transform(), "UPGRADE <sprite name=\"Coin\">250", 64.0f, {640.0f, 200.0f});
    layout.button = &buttonObject;

    auto& demoHud = hud.AddComponent<DemoHud>();
    demoHud.Setup(coins, fill, button, coinsFile);
    demoHud.onReport += std::move(report);
    return layout;
}

}  // namespace

DemoLayout BuildDemoScene(Engine::Scene& scene, std::function<void(const std::string&)> report, bool visible,
                          const std::string& coinsFile) {
    Referee& referee = scene.CreateObject("Referee").AddComponent<Referee>();
    referee.onReport += report;
    const struct {
        const char* name;
        float speed;
        float lane;
    } walkers[] = {{"Sprinter", 4.0f, -1.0f}, {"Jogger", 2.5f, 0.0f}, {"Stroller", 1.5f, 1.0f}};
    std::vector<GameObject*> objects;
    for (const auto& w : walkers) {
        Engine::GameObject& o = scene.CreateObject(w.name);
        o.transform().position({w.lane, 0.0f, 0.0f});
        referee.Watch(o.AddComponent<Walker>(w.speed, 5.0f));
        objects.push_back(&o);
    }
    return visible ? BuildVisuals(scene, objects, std::move(report), coinsFile) : DemoLayout{};
}

}  // namespace Demo
