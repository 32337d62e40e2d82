// A wire under the pointer: red, so that it reads as the one a delete would take.
void main() {
  vec4 c = texture(_MainTex, v_uv) * v_color;
  fragColor = vec4(0.95, 0.2, 0.15, c.a);
}
