// A wire's line: its vertex colour times the material's own colour (a strut's wood, a binding's steel).
uniform vec4 _Color;
void main() {
  fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
