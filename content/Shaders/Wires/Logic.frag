// A propagation wire: its colour, lit up along its length for a moment after it passes a signal
// (_Pulse runs from 1 down to 0).
uniform float _Pulse;
void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color;
  vec3 lit = vec3(1.0, 0.85, 0.2);
  fragColor = vec4(mix(c.rgb * vec3(0.55, 0.8, 1.0), lit, clamp(_Pulse, 0.0, 1.0)), c.a);
}
