/*
 * Checks components that serve under more than one class name, and that the name used in a
 * template picks the right defaults. The wave test parses a small JSON template, instantiates it
 * and follows the wave from halfway to past its end. The casing test spawns the real prefabs,
 * triggers them by message and looks for the explosion object that takes the casing's place.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ComponentClass.h"
#include "platform/Template.h"
#include "weapons/ExplodeOnUseBehaviour.h"
#include "weapons/NukeShockwaveBehaviour.h"
#include "weapons/WeaponTestWorld.h"

namespace {

using game::ShockwaveBehaviour;

// The plain wave and the atom bomb's ring are one component: read from a template under
// either name, each keeps its own look and ending without the template naming them.
TEST(Shockwave, GrowsAndFadesThenGoesOrStaysByKind) {
  struct Case {
    const char* type;
    bool darkens, removed;
  };
  for (const Case& c :
       {Case{"ShockwaveBehaviour", false, true}, Case{"NukeShockwaveBehaviour", true, false}}) {
    SCOPED_TRACE(c.type);
    testing_support::WeaponWorld w;
    engine::Value v;
    std::string error;
    // The class name is spliced into the text, so both cases differ in nothing else and any
    // difference in look or ending comes from the type alone.
    ASSERT_TRUE(engine::Value::ParseJson(R"({"name": "Wave", "components": [
        {"type": "SpriteRenderer", "color": [1, 0.5, 0.2, 0.5]},
        {"type": ")" + std::string(c.type) + R"(", "Duration": 0.5, "SizeMultiplier": 4, "Renderer": ""}]})",
                                         v, error))
        << error;
    engine::Template t;
    ASSERT_TRUE(engine::Template::FromValue(v, "wave.json", t, error)) << error;
    engine::GameObject* go = w.scene.Instantiate(t);
    engine::Handle<engine::GameObject> alive = go;
    auto* wave = go->GetComponent<ShockwaveBehaviour>();
    auto* sprite = go->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(wave && sprite);
    EXPECT_EQ(wave->DarkenSprite, c.darkens);
    EXPECT_EQ(wave->RemoveWhenDone, c.removed);

    w.scene.RunSeconds(0.25);
    // Progress is taken from the wave's own timer, since whole frames need not add up to exactly
    // 0.25 s. The bounds make sure that the wave is really caught midway.
    const float k = wave->timer / 0.5f;
    ASSERT_GT(k, 0.3f);
    ASSERT_LT(k, 0.7f);
    // Halfway, at k = 0.5, the scale is 1 + 4 * 0.5 = 3.
    EXPECT_NEAR(go->transform().localScale().x, 1 + 4 * k, 1e-4f)
        << "grows from its own size along the curve";
    if (c.darkens) {
      EXPECT_TRUE(sprite->enabled());
      // At k = 0.5 red has gone from 1 to 0.5, green from 0.5 to 0.25, and alpha has risen from
      // 0.5 to 0.75.
      EXPECT_NEAR(sprite->color.r, 1 - k, 1e-4f);
      EXPECT_NEAR(sprite->color.g, 0.5f * (1 - k), 1e-4f);
      EXPECT_NEAR(sprite->color.a, 0.5f + 0.5f * k, 1e-4f);
    } else {
      EXPECT_FALSE(sprite->enabled()) << "a distortion, not a picture";
      // The fallback of -1 makes the check fail if the property was never set.
      EXPECT_NEAR(sprite->propertyBlock().GetFloat("_Intensity", -1), 0.1f * (1 - k), 1e-4f);
      EXPECT_EQ(sprite->color.g, 0.5f);
    }

    w.scene.RunSeconds(0.5);
    EXPECT_EQ(static_cast<bool>(alive), !c.removed);
    // The wave and its sprite may be read only when the object stays; in the other case both
    // pointers are dead by now.
    if (!c.removed) {
      EXPECT_FALSE(wave->enabled());
      EXPECT_EQ(sprite->color.r, 0);
      EXPECT_EQ(sprite->color.a, 1);
    }
  }
}

// The bomb casings are one component under the names their templates use.
TEST(Shockwave, BothBombCasingsPutTheirExplosionInTheirPlace) {
  struct Case {
    const char* prefab;
    const char* casing;
    const char* explosion;
  };
  for (const Case& c :
       {Case{"Prefabs/Weapons/AtomBomb", "AtomBombBehaviour", "AtomBombExplosion"},
        Case{"Prefabs/Weapons/SeismicCharge", "SeismicChargeBehaviour", "SeismicChargeExplosion"}}) {
    SCOPED_TRACE(c.prefab);
    testing_support::WeaponWorld w;
    engine::GameObject* bomb = w.Spawn(c.prefab, {3, 4});
    ASSERT_NE(bomb, nullptr);
    auto* casing = bomb->GetComponent<game::ExplodeOnUseBehaviour>();
    ASSERT_NE(casing, nullptr);
    // The component is found through the shared type, yet its class must still report the name
    // that the template used.
    EXPECT_EQ(casing->GetClass().name(), c.casing);
    EXPECT_EQ(casing->Explosion, std::string("Prefabs/Weapons/") + c.explosion);
    engine::Handle<engine::GameObject> alive = bomb;
    w.scene.RunFrames(1);
    bomb->SendMessage(game::msg::Use, game::ActivationPropagation(true));
    // The casing still exists at the second message, so it has to remember that it has gone off;
    // otherwise two explosions would be counted below.
    bomb->SendMessage(game::msg::Use, game::ActivationPropagation(true));  // twice in one frame
    w.scene.RunFrames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(w.CountRoots(c.explosion), 1);
  }
}

}  // namespace
