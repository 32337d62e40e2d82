// The selection look: a bright rim just inside the sprite's edge and a faint wash over the rest,
// drawn on top of the object with its own picture.
uniform vec4 _OutlineColour;
float AlphaAt(vec2 uv) { return texture(_MainTex, clamp(uv, vec2(0.0), vec2(1.0))).a; }
void main() {
  vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
  float a = texture(_MainTex, v_uv).a;
  float outside = 0.0;
  for (int i = 1; i <= 3; ++i) {
    float d = float(i) * 1.5;
    outside = max(outside, 1.0 - min(min(AlphaAt(v_uv + vec2(d, 0.0) * texel), AlphaAt(v_uv - vec2(d, 0.0) * texel)),
                                     min(AlphaAt(v_uv + vec2(0.0, d) * texel), AlphaAt(v_uv - vec2(0.0, d) * texel))));
  }
  // The picture's own border counts as edge too, so sprites that fill their square get a rim.
  vec2 border = min(v_uv, 1.0 - v_uv) / texel;
  outside = max(outside, 1.0 - smoothstep(3.0, 4.5, min(border.x, border.y)));
  float rim = a * outside;
  fragColor = vec4(_OutlineColour.rgb, max(rim, a * 0.07) * _OutlineColour.a * v_color.a);
}
