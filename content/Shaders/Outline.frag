// The selection look: the sprite's baked outline picture (a bright rim just inside its edge, a
// faint wash over the rest) tinted with the outline colour, drawn on top of the object.
uniform vec4 _OutlineColour;
void main() {
  float strength = texture(_MainTex, v_uv).a;
  fragColor = vec4(_OutlineColour.rgb, strength * _OutlineColour.a * v_color.a);
}
