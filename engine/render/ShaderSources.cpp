// ShaderSources: GLSL ES 3.00 for meshes (lit, unlit, additive, dissolve; instanced or morphed),
// particles, blob shadows and bars.
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// Holds the renderer's GLSL as constant strings and hands out pointers to them through
// ShaderSources. Each vertex source feeds the fragment source after it: an input there needs an
// output of the same name and type here, and attribute locations must agree with the attrib
// constants. In the mesh vertex shader, morph deltas are added before the model matrix applies,
// and locations from 3 up carry either morph deltas or instance data, depending on MORPH. Dividing
// normals by squared scale turns (1, 1, 0) under scale (2, 1, 1) into (0.5, 1, 0); the fragment
// shader normalises the result.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
#ifdef MORPH
layout(location = 3) in vec3 a_morphPos0;
layout(location = 4) in vec3 a_morphNrm0;
layout(location = 5) in vec3 a_morphPos1;
layout(location = 6) in vec3 a_morphNrm1;
layout(location = 7) in vec3 a_morphPos2;
layout(location = 8) in vec3 a_morphNrm2;
layout(location = 9) in vec3 a_morphPos3;
layout(location = 10) in vec3 a_morphNrm3;
uniform vec4 u_morphWeights;  // already divided by 100
uniform mat4 u_model;
uniform vec4 u_color;
uniform vec4 u_params;
uniform vec4 u_extra;
#else
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_color;
layout(location = 8) in vec4 a_params;
layout(location = 9) in vec4 a_extra;
#endif
uniform mat4 u_viewProj;

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
out vec3 v_objectPos;

void main() {
    vec3 pos = a_position;
    vec3 nrm = a_normal;
#ifdef MORPH
    pos += a_morphPos0 * u_morphWeights.x + a_morphPos1 * u_morphWeights.y
         + a_morphPos2 * u_morphWeights.z + a_morphPos3 * u_morphWeights.w;
    nrm += a_morphNrm0 * u_morphWeights.x + a_morphNrm1 * u_morphWeights.y
         + a_morphNrm2 * u_morphWeights.z + a_morphNrm3 * u_morphWeights.w;
    mat4 model = u_model;
    v_color = u_color;
    v_params = u_params;
    vec4 extra = u_extra;
#else
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    v_color = a_color;
    v_params = a_params;
    vec4 extra = a_extra;
#endif
    vec4 world = model * vec4(pos, 1.0);
    // Walls and paths are scaled unevenly and their slopes must still light right. For rotation
    // times scale, the inverse transpose is the matrix itself over each axis's squared scale:
    // far cheaper per vertex than inverse() on a software rasteriser.
    mat3 m3 = mat3(model);
    vec3 axisScale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    v_normal = m3 * (nrm / axisScale2);
    v_worldPos = world.xyz;
    v_uv = a_uv * extra.xy;
    v_objectPos = pos;
    gl_Position = u_viewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
in vec3 v_objectPos;

uniform sampler2D u_texture;
uniform vec3 u_lightDir;       // the way the light travels
uniform vec3 u_lightColor;     // colour times intensity
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fog;            // start, end; end <= start: none

out vec4 fragColor;

float FogAmount(vec3 worldPos) {
    if (u_fog.y <= u_fog.x) return 0.0;
    return clamp((distance(worldPos, u_cameraPos) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
}

vec3 Shade(vec3 base, vec3 n, float emission, float rim) {
    float ndl = dot(n, -u_lightDir);
    // Wrapped diffuse: the side away from the sun keeps some of its colour.
    float diffuse = clamp(ndl * 0.8 + 0.2, 0.0, 1.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, clamp(n.y * 0.5 + 0.5, 0.0, 1.0));
    vec3 view = normalize(u_cameraPos - v_worldPos);
    float fresnel = pow(1.0 - clamp(dot(n, view), 0.0, 1.0), 3.0);
    vec3 c = base * (ambient + u_lightColor * diffuse);
    c += (u_lightColor * 0.4 + base * 0.6) * fresnel * rim;
    return mix(c, base * 1.1, clamp(emission, 0.0, 1.0));
}

#ifdef DISSOLVE
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
#endif

void main() {
    vec4 base = v_color * texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#if defined(LIT)
    vec3 c = Shade(base.rgb, n, v_params.x, v_params.y);
#elif defined(DISSOLVE)
    // _Prop: 0 whole, -1 gone. Noise in the object's own space, so the pattern rides along.
    float amount = clamp(-v_params.x, 0.0, 1.0);
    float edgeWidth = max(v_params.y, 0.0001);
    float n1 = 0.65 * Noise(v_objectPos * 3.5) + 0.35 * Noise(v_objectPos * 9.0);
    float margin = n1 - amount * (1.0 + edgeWidth);
    if (amount > 0.0 && margin < 0.0) discard;
    vec3 c = Shade(base.rgb, n, v_params.z, v_params.w);
    float edge = amount > 0.0 ? 1.0 - smoothstep(0.0, edgeWidth, margin) : 0.0;
    c = mix(c, mix(base.rgb, vec3(1.0), 0.55) * 1.6, edge);
#elif defined(ADDITIVE)
    vec3 c = base.rgb * base.a * v_params.x;
    fragColor = vec4(c * (1.0 - FogAmount(v_worldPos)), 1.0);
    return;
#else
    vec3 c = base.rgb;
#endif
    fragColor = vec4(mix(c, u_fogColor, FogAmount(v_worldPos)), base.a);
}
)";

// Billboards: a unit quad (corners -1..1) per instance, spread along the camera's axes.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centerSize;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_camRight;
uniform vec3 u_camUp;
out vec2 v_corner;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
    vec3 p = a_centerSize.xyz + (u_camRight * a_corner.x + u_camUp * a_corner.y) * (a_centerSize.w * 0.5);
    v_corner = a_corner;
    v_color = a_color;
    v_worldPos = p;
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// The corners run from -1 to 1, so r is 1 at the middle of each side, and discarding from there on
// makes the square quad round. Glow falls off as a square: 0.25 at r 0.5. Its fourth power is then
// about 0.004, so the white core shows only near the centre. The additive branch folds alpha and
// fog into the colour and writes alpha 1; the other keeps the colour and lets fog lower the alpha,
// so neither needs a fog colour.
const char* const kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
in vec3 v_worldPos;
uniform float u_intensity;
uniform vec3 u_cameraPos;
uniform vec2 u_fog;
out vec4 fragColor;
void main() {
    float r = length(v_corner);
    if (r >= 1.0) discard;
    float glow = (1.0 - r) * (1.0 - r);
    float fog = u_fog.y > u_fog.x ? clamp((distance(v_worldPos, u_cameraPos) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0) : 0.0;
#ifdef ADDITIVE
    // A hot, paler core makes sparks and flames read as light rather than as dots.
    vec3 c = v_color.rgb * glow + vec3(pow(glow, 4.0) * 0.45);
    fragColor = vec4(c * v_color.a * u_intensity * (1.0 - fog), 1.0);
#else
    fragColor = vec4(v_color.rgb, v_color.a * smoothstep(1.0, 0.6, r) * (1.0 - fog));
#endif
}
)";

// a_axes.xy is the blob's first half-axis and zw its second, each as world x and z; y stays 0, so
// the blob lies flat at its centre's height. With axes (1, 0, 0, 0.5), corner (1, 1) lands at the
// centre plus (1, 0, 0.5). v_corner is passed on unscaled, so a circle in the fragment shader
// becomes an ellipse on the ground.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centerOpacity;
layout(location = 2) in vec4 a_axes;  // the blob's x and z half-axes on the ground (xz each)
uniform mat4 u_viewProj;
out vec2 v_corner;
out float v_opacity;
void main() {
    vec3 p = a_centerOpacity.xyz + vec3(a_axes.x, 0.0, a_axes.y) * a_corner.x + vec3(a_axes.z, 0.0, a_axes.w) * a_corner.y;
    v_corner = a_corner;
    v_opacity = a_centerOpacity.w;
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// Opacity is full up to r 0.55 and zero from r 1, so the quad's corners, at about r 1.41, vanish
// without a discard. Halfway along the rim, at r 0.775, an opacity of 0.6 gives alpha 0.3.
const char* const kShadowFragment = R"(
in vec2 v_corner;
in float v_opacity;
uniform vec3 u_shadowColor;
out vec4 fragColor;
void main() {
    float r = length(v_corner);
    // A firm core with a soft rim: it must read as contact with the ground, not as a haze.
    float a = v_opacity * (1.0 - smoothstep(0.55, 1.0, r));
    fragColor = vec4(u_shadowColor, a);
}
)";

// a_size.xy is the full width and height, hence the 0.5 with corners from -1 to 1. The size also
// goes to the fragment shader, which needs it to keep the frame equally thick on all sides however
// long the bar is.
const char* const kBarVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_centerFill;
layout(location = 2) in vec4 a_size;
layout(location = 3) in vec4 a_fillColor;
layout(location = 4) in vec4 a_backColor;
uniform mat4 u_viewProj;
uniform vec3 u_camRight;
uniform vec3 u_camUp;
out vec2 v_corner;
out float v_fill;
out vec4 v_fillColor;
out vec4 v_backColor;
out vec2 v_size;
void main() {
    vec3 p = a_centerFill.xyz + u_camRight * (a_corner.x * a_size.x * 0.5) + u_camUp * (a_corner.y * a_size.y * 0.5);
    v_corner = a_corner;
    v_fill = a_centerFill.w;
    v_fillColor = a_fillColor;
    v_backColor = a_backColor;
    v_size = a_size.xy;
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// fromEdge is the distance to the nearest sides in the units of the bar's size, and u runs from 0
// to 1 between the inner edges of the frame. A bar of 1.0 x 0.1 has a border of 0.02 and an inner
// width of 0.96, so its centre gives (0.5 - 0.02) / 0.96 = 0.5. Fill 0 therefore colours nothing
// and fill 1 the whole inside. The max() guards the division when the bar is so narrow that its
// side borders meet; then no pixel counts as inside and only the back colour shows.
const char* const kBarFragment = R"(
in vec2 v_corner;
in float v_fill;
in vec4 v_fillColor;
in vec4 v_backColor;
in vec2 v_size;
out vec4 fragColor;
void main() {
    // A frame of the back colour a fifth of the bar's height thick all round.
    float border = v_size.y * 0.2;
    vec2 fromEdge = (vec2(1.0) - abs(v_corner)) * v_size * 0.5;
    float u = (v_corner.x * 0.5 + 0.5 - border / v_size.x) / max(1.0 - 2.0 * border / v_size.x, 0.0001);
    bool inside = fromEdge.x > border && fromEdge.y > border;
    vec4 c = inside && u <= v_fill ? v_fillColor : v_backColor;
    // A lighter top half gives the fill a little volume.
    if (inside && u <= v_fill && v_corner.y > 0.0) c.rgb = mix(c.rgb, vec3(1.0), 0.18);
    fragColor = c;
}
)";

}  // namespace

// This and the accessors below return string literals, which live as long as the program does, so
// the caller must not free them.
const char* ShaderSources::MeshVertex() {
    return kMeshVertex;
}
const char* ShaderSources::MeshFragment() {
    return kMeshFragment;
}
const char* ShaderSources::ParticleVertex() {
    return kParticleVertex;
}
// One text for both kinds of particle: the glow branch needs ADDITIVE defined, and without it the
// alpha-blended branch is built.
const char* ShaderSources::ParticleFragment() {
    return kParticleFragment;
}
const char* ShaderSources::ShadowVertex() {
    return kShadowVertex;
}
const char* ShaderSources::ShadowFragment() {
    return kShadowFragment;
}
const char* ShaderSources::BarVertex() {
    return kBarVertex;
}
const char* ShaderSources::BarFragment() {
    return kBarFragment;
}

}  // namespace engine
