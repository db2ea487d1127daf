#include "engine/render/gl/detail/Shaders.h"

namespace Engine::Gl {

namespace {

// Mesh vertices: position, normal, texture set 0 and set 3; each instance's model matrix either
// as four attributes of the instance, or, when the mesh is held copied end to end, from the
// Instances block: the uBase-th matrix on, plus the number of the vertex's copy.
// Positions are invariant so that a pass testing "less or equal" against the depth an earlier
// pass wrote for the same model (an outline's mask) meets exactly that depth, whichever program.
const std::string meshInputs = R"(
invariant gl_Position;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV0;
layout(location = 3) in vec3 aUV3;
#ifdef MERGED_INSTANCES
layout(location = 8) in float aCopy;
layout(std140) uniform Instances { mat4 uModels[)" +
                               std::to_string(instancesPerBlock) + R"(]; };
uniform int uBase;
mat4 Model() { return uModels[uBase + int(aCopy)]; }
#else
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
mat4 Model() { return mat4(aModel0, aModel1, aModel2, aModel3); }
#endif
uniform mat4 uViewProjection;
)";

// Lit at the vertices: the models are small and faceted, so the light reads the same as lit at
// every pixel, and a pixel, only passing its colour on, costs a software rasteriser (the
// browser's without a GPU, Mesa's) a fraction of what lighting it did.
const std::string litVertex = meshInputs + R"(
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Light_Power;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
    mat4 model = Model();
    vec3 n = normalize(mat3(model) * aNormal);
    float diffuse = max(dot(n, normalize(uLightDirection)), 0.0);
    vec3 lit = _Color.rgb * (uAmbient + uLightColor * diffuse);
    vColor = vec4(lit + _EmissionColor.rgb * _Light_Power, _Color.a);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

constexpr const char* litFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const std::string unlitVertex = meshInputs + R"(
void main() {
    mat4 model = Model();
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

constexpr const char* unlitFragment = R"(
uniform vec4 _Color;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = _Color; }
)";

// The smoothed normal in set 3 keeps the shell closed at hard edges; meshes that never got one
// (all zeros) fall back to their own normals.
const std::string outlineVertex = meshInputs + R"(
uniform float _OutlineWidth;
uniform vec2 uViewportSize;
void main() {
    mat4 model = Model();
    vec3 normal = dot(aUV3, aUV3) > 0.0 ? aUV3 : aNormal;
    vec4 clip = uViewProjection * model * vec4(aPosition, 1.0);
    vec4 clipNormal = uViewProjection * vec4(mat3(model) * normal, 0.0);
    vec2 dir = clipNormal.xy;
    if (dot(dir, dir) > 1e-12) dir = normalize(dir);
    clip.xy += dir * _OutlineWidth * 2.0 / uViewportSize * clip.w;
    gl_Position = clip;
}
)";

constexpr const char* outlineFragment = R"(
uniform vec4 _OutlineColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = _OutlineColor; }
)";

constexpr const char* uiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSdf;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
out float vSdf;
void main() {
    vUV = aUV;
    vColor = aColor;
    vSdf = aSdf;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Glyph alpha is a distance field (0.5 on the outline); the smoothing follows the on-screen
// scale, so small and large text both get a one-pixel soft edge.
constexpr const char* uiFragment = R"(
in vec2 vUV;
in vec4 vColor;
in float vSdf;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uAtlas, vUV);
    if (vSdf > 0.5) {
        float d = texel.a;
        float w = max(fwidth(d) * 0.7, 0.01);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        fragColor = texel * vColor;
    }
    if (fragColor.a <= 0.0) discard;
}
)";

}  // namespace

std::string WithVersion(const char* body, Dialect dialect, bool mergedInstances) {
    return std::string(dialect == Dialect::Glsl330 ? "#version 330 core\n"
                                                   : "#version 300 es\nprecision highp float;\n") +
           (mergedInstances ? "#define MERGED_INSTANCES\n" : "") + body;
}

const ShaderPair& LitShader() {
    static const ShaderPair s{"Lit", litVertex.c_str(), litFragment};
    return s;
}
const ShaderPair& UnlitShader() {
    static const ShaderPair s{"Unlit", unlitVertex.c_str(), unlitFragment};
    return s;
}
const ShaderPair& OutlineShader() {
    static const ShaderPair s{"Outline", outlineVertex.c_str(), outlineFragment};
    return s;
}
const ShaderPair& UIShader() {
    static const ShaderPair s{"UI", uiVertex, uiFragment};
    return s;
}

}  // namespace Engine::Gl
