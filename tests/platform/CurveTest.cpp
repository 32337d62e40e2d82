/*
 * Checks keyframe curves from evaluation to loading. Curves are built in code or read from JSON
 * through the member traits, then sampled and compared with values worked out by hand. The last
 * test sends the same JSON form through a template into a small component defined here, so a curve
 * passes through the class's member description before it is sampled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ComponentClass.h"
#include "platform/Curve.h"
#include "platform/Scene.h"
#include "platform/Template.h"

using engine::Curve;
using engine::CurveWrap;
using engine::Keyframe;
using engine::Value;

namespace {
// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a syntax error
// the test therefore goes on with whatever the parser left in v.
Value Json(const char* text) {
  Value v;
  std::string error;
  EXPECT_TRUE(Value::ParseJson(text, v, error)) << error;
  return v;
}

// The default curve reaches 1 at time 1, so a template that sets another end value shows whether
// its curve really replaced this one.
class CurveHolder : public engine::Component {
  SANDBOX_COMPONENT(CurveHolder)
  Curve Shape = Curve::Linear(0, 0, 1, 1);
};
SANDBOX_DEFINE_COMPONENT(CurveHolder)
void CurveHolder::Describe(engine::ClassBuilder<CurveHolder>& c) { c.Member("Shape", &CurveHolder::Shape); }
}  // namespace

TEST(Curve, EvaluatesHermiteSegmentsAndClampsOutside) {
  // Keys are listed as time, value, in-tangent, out-tangent. With flat tangents a segment from 0
  // to 1 follows 3t^2 - 2t^3, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625. An out-tangent of 2 on
  // the first key lifts the middle to 0.5 + 0.125 * 2 = 0.75.
  struct Case {
    const char* name;
    Curve curve;
    float t, expected;
  } cases[] = {
      {"linear inside", Curve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
      {"linear at a key", Curve::Linear(0, 0, 2, 4), 2.0f, 4.0f},
      {"linear before", Curve::Linear(0, 0, 2, 4), -1.0f, 0.0f},
      {"linear after", Curve::Linear(0, 0, 2, 4), 3.0f, 4.0f},
      {"flat tangents ease", Curve::EaseInOut(0, 0, 1, 1), 0.25f, 3 * 0.0625f - 2 * 0.015625f},
      {"flat tangents middle", Curve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"constant", Curve::Constant(0, 1, 3), 0.7f, 3.0f},
      // In-tangent 2 at the second key pulls the middle down: 0.5 - 0.125 * 2.
      {"in tangent used", Curve({{0, 0, 0, 0}, {1, 1, 2, 0}}), 0.5f, 0.25f},
      {"out tangent used", Curve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
      {"segment scaled by its length", Curve({{0, 0, 0, 1}, {2, 2, 1, 0}}), 1.0f, 1.0f},
      {"picks the right segment", Curve({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}), 1.5f, 5.0f},
      {"stepped key holds", Curve({{0, 1, 0, INFINITY}, {1, 5, 0, 0}}), 0.9f, 1.0f},
      {"single key", Curve({{3, 7, 0, 0}}), -10.0f, 7.0f},
      {"no key", Curve(), 1.0f, 0.0f},
  };
  for (auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

TEST(Curve, WrapModesLoopAndPingPong) {
  Curve c = Curve::EaseInOut(0, 0, 1, 1);
  c.preWrap = c.postWrap = CurveWrap::PingPong;
  // Ping-pong mirrors every second pass: 1.25 reads as 2 - 1.25 = 0.75, while 2.25 is a forward
  // pass again and reads as 0.25.
  EXPECT_NEAR(c.Evaluate(1.25f), c.Evaluate(0.75f), 1e-6f);
  EXPECT_NEAR(c.Evaluate(2.25f), c.Evaluate(0.25f), 1e-6f);
  EXPECT_NEAR(c.Evaluate(-0.25f), c.Evaluate(0.25f), 1e-6f);
  c.postWrap = CurveWrap::Loop;
  EXPECT_NEAR(c.Evaluate(1.25f), c.Evaluate(0.25f), 1e-6f);
  // Seven whole loops drop out of 7.5, leaving the middle of the ease, which is 0.5.
  EXPECT_NEAR(c.Evaluate(7.5f), 0.5f, 1e-6f);
}

TEST(Curve, KeysStaySortedAsTheyAreAdded) {
  Curve c;
  c.AddKey({1, 10});
  c.AddKey({0, 0});
  // AddKey returns the index where the key landed after sorting, here between the keys at 0 and 1.
  EXPECT_EQ(c.AddKey({0.5f, 2}), 1u);
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_EQ(c.keys()[0].time, 0);
  EXPECT_EQ(c.keys()[2].time, 1);
  EXPECT_NEAR(c.Evaluate(0.5f), 2.0f, 1e-6f);
}

TEST(Curve, ReadsBothJsonFormsAndWritesWhatItReads) {
  using Traits = engine::MemberTraits<Curve>;
  Curve c;
  std::string error;
  ASSERT_TRUE(Traits::Read(Json("[[1, 2], [0, 0]]"), c, error)) << error;
  EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-6f) << "pairs have flat tangents and are sorted";

  ASSERT_TRUE(Traits::Read(Json(R"({"keys": [{"time": 0, "value": 0, "outTangent": 1},
      {"time": 1, "value": 1, "inTangent": 1, "outTangent": "inf"}], "postWrap": "pingPong"})"),
                           c, error))
      << error;
  // Both tangents facing the segment are 1, so it is a straight line. Past the end, 1.7 is
  // mirrored to 2 - 1.7 = 0.3.
  EXPECT_NEAR(c.Evaluate(0.3f), 0.3f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(1.7f), 0.3f, 1e-6f);
  EXPECT_TRUE(std::isinf(c.keys()[1].outTangent));

  Curve back;
  // The infinite tangent has to survive this too, although JSON has no number for it; the text
  // form "inf" stands in.
  ASSERT_TRUE(Traits::Read(Traits::Write(c), back, error)) << error;
  EXPECT_EQ(back, c);

  // In order: a bare string, a pair too short and one too long, a key without a value, an unknown
  // key field, an unknown wrap name, an unknown curve field, and a value that is not a number.
  const char* bad[] = {"\"steep\"",
                       "[[0]]",
                       "[[0, 1, 2]]",
                       "[{\"time\": 0}]",
                       "[{\"time\": 0, \"value\": 1, \"slope\": 2}]",
                       "{\"keys\": [], \"preWrap\": \"bounce\"}",
                       "{\"points\": []}",
                       "[[0, \"a\"]]"};
  for (const char* text : bad) {
    // Emptied each time so that a message left by the previous text cannot satisfy the check
    // below.
    error.clear();
    EXPECT_FALSE(Traits::Read(Json(text), c, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(Curve, ComponentsTakeCurvesFromTemplates) {
  // The template names the component only by text, so its class record is asked for before the
  // template is read.
  CurveHolder::StaticClass();
  engine::Template t;
  std::string error;
  ASSERT_TRUE(engine::Template::FromValue(
      Json(R"({"name": "Holder", "components": [{"type": "CurveHolder", "Shape": [[0, 0], [1, 10]]}]})"),
      "holder.json", t, error))
      << error;
  engine::Scene scene;
  auto* holder = scene.Instantiate(t)->GetComponent<CurveHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_NEAR(holder->Shape.Evaluate(1), 10.0f, 1e-6f);

  EXPECT_FALSE(engine::Template::FromValue(
      Json(R"({"name": "Holder", "components": [{"type": "CurveHolder", "Shape": "steep"}]})"), "holder.json",
      t, error));
  // The message has to name the offending member, so that whoever wrote the template can find it.
  EXPECT_NE(error.find("Shape"), std::string::npos) << error;
}
