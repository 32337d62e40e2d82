// Chars a sprite as it burns: _Progress 0 leaves it as drawn, 1 leaves it black-brown. The char
// creeps in patches rather than as one even fade.
uniform float _Progress;
void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color;
  float patch = fract(sin(dot(floor(v_uv * 24.0), vec2(12.9898, 78.233))) * 43758.5453);
  float amount = clamp(_Progress * 1.3 - patch * 0.3, 0.0, 1.0);
  vec3 charred = c.rgb * vec3(0.14, 0.11, 0.09);
  fragColor = vec4(mix(c.rgb, charred, amount), c.a);
}
