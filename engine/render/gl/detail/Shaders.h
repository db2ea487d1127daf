#pragma once

#include <string>

namespace Engine::Gl {

// Shader bodies are written once in the subset GLSL 3.30 core and GLSL ES 3.00 share; the
// backend puts the version line (and ES's default precision) in front.
enum class Dialect { Glsl330, Essl300 };

// `mergedInstances` has the mesh shaders read each model matrix from the Instances block by the
// vertex's copy of the mesh instead of from per-instance attributes.
std::string WithVersion(const char* body, Dialect dialect, bool mergedInstances = false);

// The model matrices the merged mesh shaders' Instances block holds: 16 KB, the largest block
// every GL ES 3 context takes.
constexpr int instancesPerBlock = 256;

struct ShaderPair {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Lit (one directional light, ambient and an emission scaled by "_Light_Power"), Unlit, Outline
// (pushed out along texture set 3 by "_OutlineWidth" pixels, in "_OutlineColor") and UI.
const ShaderPair& LitShader();
const ShaderPair& UnlitShader();
const ShaderPair& OutlineShader();
const ShaderPair& UIShader();

}  // namespace Engine::Gl
