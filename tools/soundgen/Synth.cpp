/*
 * Turns a JSON recipe into 16-bit samples. ParseSoundRecipe checks the recipe first, since
 * Synthesise relies on its "sources" array being there. Synthesise then seeds one Random, draws
 * the variant's deviations and lets RenderSource add each source to a shared buffer of doubles.
 * The whole mix goes through the master filters, drive and reverb, gets its loop or edge fades,
 * and is scaled to its peak last. All sources draw from the same generator in turn, so adding,
 * removing or reordering draws changes the random sounds that come after them.
 */
#include "soundgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "common/Json.h"
#include "soundgen/Wav.h"

namespace soundgen {
namespace {

using tools::Num;
using tools::Str;
constexpr double kPi = std::numbers::pi;
constexpr double kRate = kSampleRate;

// Our own generator, so a recipe sounds the same with every standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  // SplitMix64: the state is a plain counter moving by a fixed odd step, and a mixed copy is
  // returned. Unsigned wrap-around is part of the method.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
  // is at least 0 and below 1.
  double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Signed() { return Uniform() * 2 - 1; }

 private:
  uint64_t state_;
};

// RBJ cookbook biquad; coefficients are recomputed only when the frequency moves.
class Biquad {
 public:
  bool Parse(const nlohmann::json& j, double vary, std::string& error) {
    type_ = Str(j, "type", "lowpass");
    if (type_ != "lowpass" && type_ != "highpass" && type_ != "bandpass") {
      error = "filter type must be lowpass, highpass or bandpass";
      return false;
    }
    from_ = Num(j, "freq", 1000) * vary;
    // Without "to" the end equals the start, which Process takes as no sweep. Both ends are scaled
    // by vary, so a sweep keeps its ratio.
    to_ = Num(j, "to", Num(j, "freq", 1000)) * vary;
    // The floor keeps Design from dividing by zero.
    q_ = std::max(0.1, Num(j, "q", 0.707));
    return true;
  }
  // t runs 0..1 over the sound, for sweeps (exponential in frequency).
  double Process(double x, double t) {
    // A negative freq_ means not designed yet, so a fixed filter is designed once. A sweep from
    // 200 to 800 Hz is at 400 halfway. The clamp holds the frequency between 10 Hz and just under
    // half the sample rate, and steps of half a hertz or less don't trigger a redesign.
    if (freq_ < 0 || to_ != from_) {
      const double f = std::clamp(from_ * std::pow(to_ / from_, t), 10.0, kRate * 0.45);
      if (std::abs(f - freq_) > 0.5) Design(f);
    }
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value of each pair must move first, or both would end up holding the newest
    // sample. This history belongs to one signal, so a filter can't be shared between sources.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  void Design(double f) {
    freq_ = f;
    const double w = 2 * kPi * f / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q_);
    double b0, b1, b2;
    // At 0 Hz the lowpass terms add up to 2(1 - c), the same as the denominator's, so its gain
    // there is 1; the highpass terms add up to 0. The bandpass has gain 1 at its centre.
    if (type_ == "lowpass") {
      b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
    } else if (type_ == "highpass") {
      b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
    } else {
      b0 = alpha, b1 = 0, b2 = -alpha;
    }
    const double a0 = 1 + alpha;
    // Dividing by a0 here spares Process a division per sample. The sample history is left alone,
    // so a sweep runs on without a break.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
  }
  std::string type_;
  double from_ = 1000, to_ = 1000, q_ = 0.707, freq_ = -1;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A missing list is valid and adds nothing. Filters keep their listed order, and on an error those
// already parsed stay in out.
bool ParseFilters(const nlohmann::json& j, double vary, std::vector<Biquad>& out, std::string& error) {
  auto it = j.find("filters");
  if (it == j.end()) return true;
  if (!it->is_array()) {
    error = "\"filters\" must be an array";
    return false;
  }
  for (const auto& f : *it) {
    Biquad b;
    if (!b.Parse(f, vary, error)) return false;
    out.push_back(b);
  }
  return true;
}

// Amplitude over a source's life, read once from its "env": {"a", "decay"} is an instant-ish
// attack and an exponential decay; {"a", "d", "s", "r"} an ADSR that releases at the end; no
// envelope is constant, for loops.
struct Envelope {
  explicit Envelope(const nlohmann::json& env) {
    if (!env.is_object()) return;
    kind = env.contains("decay") ? Kind::Exp : Kind::Adsr;
    // The times are floored because At divides by them; the sustain level s is used as given.
    a = std::max(1e-4, Num(env, "a", 0.002));
    decay = std::max(1e-4, Num(env, "decay", 0.1));
    d = std::max(1e-4, Num(env, "d", 0.05)), s = Num(env, "s", 0.6), r = std::max(1e-4, Num(env, "r", 0.05));
  }
  // t: seconds from the source's start; len: its length; decayScale stretches the decay.
  double At(double t, double len, double decayScale) const {
    if (kind == Kind::Constant) return 1;
    // One decay time after the attack the level is down to 1/e, about 0.37. There is no release
    // here, so a long decay is cut where the source ends.
    if (kind == Kind::Exp) return t < a ? t / a : std::exp(-(t - a) / (decay * decayScale));
    double level = t < a ? t / a : (t < a + d ? 1 - (1 - s) * (t - a) / d : s);
    // The release scales whatever level has been reached, so it also works when a short source is
    // still in its attack or decay. With len 0.3 and r 0.05, t = 0.275 halves a sustain of 0.6 to
    // 0.3.
    if (t > len - r) level *= std::max(0.0, (len - t) / r);
    return level;
  }
  enum class Kind { Constant, Exp, Adsr } kind = Kind::Constant;
  double a = 0.002, decay = 0.1, d = 0.05, s = 0.6, r = 0.05;
};

double Wave(const std::string& wave, double phase) {
  // Keeps only the fraction of the phase, so callers may let it grow without wrapping it.
  const double p = phase - std::floor(phase);
  if (wave == "square") return p < 0.5 ? 1 : -1;
  if (wave == "saw") return 2 * p - 1;
  // Starts at -1, crosses 0 at a quarter and peaks at 1 in mid-cycle. An unknown wave name falls
  // through to a sine.
  if (wave == "triangle") return 1 - 4 * std::abs(p - 0.5);
  return std::sin(2 * kPi * p);
}

// One source rendered into `mix` (which spans the whole sound).
bool RenderSource(const nlohmann::json& src, double pitchVary, double filterVary, Random& rng,
                  std::vector<double>& mix, std::string& error) {
  const std::string type = Str(src, "type", "noise");
  const double total = double(mix.size()) / kRate;
  const double start = Num(src, "start", 0);
  // A source is cut at the end of the sound: with a total of 0.5 s, a start of 0.4 and a length of
  // 0.3, 0.1 s is left. One that starts at or after the end is skipped without an error and draws
  // no random numbers.
  const double len = std::min(total - start, Num(src, "length", total - start));
  if (len <= 0) return true;
  const double gain = Num(src, "gain", 1);
  const Envelope env(src.value("env", nlohmann::json()));
  std::vector<Biquad> filters;
  if (!ParseFilters(src, filterVary, filters, error)) return false;

  const size_t first = size_t(start * kRate), count = std::min(mix.size() - first, size_t(len * kRate));
  // Rendered apart from the mix, so that chopping and this source's filters don't touch the
  // sources already added.
  std::vector<double> buf(count, 0.0);

  if (type == "noise") {
    const std::string colour = Str(src, "colour", "white");
    if (colour != "white" && colour != "pink" && colour != "brown") {
      error = "noise colour must be white, pink or brown";
      return false;
    }
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, brown = 0;
    for (size_t i = 0; i < count; ++i) {
      const double w = rng.Signed();
      double v = w;
      if (colour == "pink") {
        // Paul Kellet's economy pink filter.
        b0 = 0.99886 * b0 + w * 0.0555179, b1 = 0.99332 * b1 + w * 0.0750759,
        b2 = 0.96900 * b2 + w * 0.1538520;
        b3 = 0.86650 * b3 + w * 0.3104856, b4 = 0.55000 * b4 + w * 0.5329522,
        b5 = -0.7616 * b5 - w * 0.0168980;
        v = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.11;
        // Set after the sum on purpose: b6 feeds the previous white sample into the next output.
        b6 = w * 0.115926;
      } else if (colour == "brown") {
        // Brown noise is a running sum of white noise; the factor 0.998 pulls it back towards zero
        // so it can't wander off.
        brown = (brown + 0.02 * w) * 0.998;
        v = brown * 3.5;
      }
      buf[i] = v * env.At(double(i) / kRate, len, 1);
    }
  } else if (type == "tone") {
    const std::string wave = Str(src, "wave", "sine");
    const double f0 = Num(src, "freq", 440) * pitchVary,
                 f1 = Num(src, "to", Num(src, "freq", 440)) * pitchVary;
    const double sweep = std::max(1e-3, Num(src, "sweep", len));
    // Partials: [ratio, gain, decay scale]; a plain tone is the single partial [1, 1, 1].
    std::vector<std::array<double, 3>> partials;
    // Entries that aren't three numbers are dropped without an error. If none is left, the tone is
    // plain.
    if (auto p = src.find("partials"); p != src.end() && p->is_array()) {
      for (const auto& e : *p)
        if (e.is_array() && e.size() == 3 && e[0].is_number() && e[1].is_number() && e[2].is_number())
          partials.push_back({e[0].get<double>(), e[1].get<double>(), e[2].get<double>()});
    }
    if (partials.empty()) partials.push_back({1, 1, 1});
    const double vibRate = Num(src, "vibratoRate", 0), vibDepth = Num(src, "vibratoDepth", 0);
    std::vector<double> phase(partials.size(), 0.0);
    // Random starting phases keep the partials from all beginning in step, and cost one draw for
    // each partial.
    for (size_t k = 0; k < phase.size(); ++k) phase[k] = rng.Uniform();
    for (size_t i = 0; i < count; ++i) {
      const double t = double(i) / kRate;
      const double s = std::min(1.0, t / sweep);
      // The glide is even in pitch: from 440 to 880 Hz it passes about 622 halfway. Once the sweep
      // time is over, s stays at 1 and the end frequency holds.
      double f = f0 * std::pow(f1 / f0, s);
      if (vibRate > 0) f *= 1 + vibDepth * std::sin(2 * kPi * vibRate * t);
      double v = 0;
      for (size_t k = 0; k < partials.size(); ++k) {
        // Phase is accumulated rather than computed as f * t, which would jump whenever f changes.
        phase[k] += f * partials[k][0] / kRate;
        v += Wave(wave, phase[k]) * partials[k][1] * env.At(t, len, partials[k][2]);
      }
      buf[i] = v;
    }
  } else if (type == "crackle") {
    // Random short bursts: fire crackle, sparks, grit.
    const double rate = Num(src, "rate", 20), click = std::max(1e-4, Num(src, "click", 0.003));
    // A burst falls to 1/e after click seconds, about 132 samples for 0.003.
    double amp = 0, decay = std::exp(-1.0 / (click * kRate));
    for (size_t i = 0; i < count; ++i) {
      // A chance of rate / kRate per sample gives rate bursts per second on average. A new burst
      // replaces what remains of the last one, with a level from 0.3 to below 1.7.
      if (rng.Uniform() < rate / kRate)
        amp = 0.3 + 0.7 * rng.Uniform() * rng.Uniform() * (rng.Uniform() < 0.5 ? 1 : 2);
      buf[i] = rng.Signed() * amp * env.At(double(i) / kRate, len, 1);
      amp *= decay;
    }
  } else {
    error = "source type must be noise, tone or crackle";
    return false;
  }

  // Chopping gates a source on and off: the buzz of an electric arc.
  if (auto chop = src.find("chop"); chop != src.end() && chop->is_object()) {
    const double rate = Num(*chop, "rate", 50) * pitchVary, duty = Num(*chop, "duty", 0.5),
                 jitter = Num(*chop, "random", 0);
    double phase = 0, open = 1;
    for (size_t i = 0; i < count; ++i) {
      phase += rate / kRate;
      if (phase >= 1) {
        phase -= 1;
        // Drawn once per cycle: with probability jitter the next cycle is weak, below 0.2,
        // otherwise it is at full level. The closed part keeps 5 % of the signal instead of going
        // silent.
        open = rng.Uniform() < jitter ? 0.2 * rng.Uniform() : 1;
      }
      buf[i] *= phase < duty ? open : 0.05;
    }
  }

  const double t1 = std::max(1.0, double(count));
  for (size_t i = 0; i < count; ++i) {
    double v = buf[i];
    // Filters run in series after the chopping, so they also shape its hard edges. Their sweeps
    // span this source's length, not the whole sound's.
    for (auto& f : filters) v = f.Process(v, double(i) / t1);
    mix[first + i] += v * gain;
  }
  return true;
}

// A small Schroeder reverb: four parallel combs into two all-passes.
void Reverb(std::vector<double>& x, const nlohmann::json& r) {
  // Feedback is capped below 1 so that the echoes die away.
  const double mix = Num(r, "mix", 0.2), time = std::max(0.005, Num(r, "time", 0.03)),
               fb = std::clamp(Num(r, "feedback", 0.6), 0.0, 0.95);
  const double ratios[4] = {1.0, 1.137, 1.271, 1.419};
  std::vector<double> wet(x.size(), 0.0);
  for (double ratio : ratios) {
    // The uneven ratios keep the echoes from coinciding: 0.03 s gives delays of 1323, 1504, 1681
    // and 1877 samples.
    const size_t d = std::max<size_t>(1, size_t(time * ratio * kRate));
    std::vector<double> line(d, 0.0);
    size_t pos = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      // Read before it is overwritten, the slot holds what was stored d samples ago.
      const double y = line[pos];
      line[pos] = x[i] + y * fb;
      pos = (pos + 1) % d;
      wet[i] += y * 0.25;
    }
  }
  // These delays are in seconds: 220 and 74 samples. The all-passes smear the echoes in time
  // without changing the balance of frequencies.
  for (double ms : {0.005, 0.0017}) {
    const size_t d = size_t(ms * kRate);
    std::vector<double> line(d, 0.0);
    size_t pos = 0;
    for (auto& v : wet) {
      const double buffered = line[pos];
      const double out = -0.7 * v + buffered;
      line[pos] = v + 0.7 * out;
      pos = (pos + 1) % d;
      v = out;
    }
  }
  for (size_t i = 0; i < x.size(); ++i) x[i] = x[i] * (1 - mix) + wet[i] * mix;
}

}  // namespace

std::vector<std::string> SoundRecipe::OutputNames() const {
  std::vector<std::string> names;
  if (variants <= 1) return {name};
  // Suffixes start at 1 while Synthesise counts variants from 0.
  for (int i = 1; i <= variants; ++i) names.push_back(name + "_" + std::to_string(i));
  return names;
}

bool ParseSoundRecipe(const std::string& name, const nlohmann::json& j, SoundRecipe& out,
                      std::string& error) {
  out.source = j;
  out.name = Str(j, "name", name);
  out.folder = Str(j, "folder", "");
  out.variants = std::clamp(int(Num(j, "variants", 1)), 1, 16);
  // Any ".." is refused, even inside a longer name. By now out is partly filled, so its contents
  // mean nothing when the result is false.
  if (out.folder.find("..") != std::string::npos || (!out.folder.empty() && out.folder[0] == '/')) {
    error = name + ": \"folder\" must stay inside Audio";
    return false;
  }
  // The default of 0 fails the check, which makes the key compulsory.
  const double duration = Num(j, "duration", 0);
  if (duration <= 0 || duration > 10) {
    error = name + ": \"duration\" must be 0..10 seconds";
    return false;
  }
  if (!j.contains("sources") || !j["sources"].is_array()) {
    error = name + ": needs a \"sources\" array";
    return false;
  }
  return true;
}

bool Synthesise(const SoundRecipe& recipe, int variant, std::vector<int16_t>& out, std::string& error) {
  const auto& j = recipe.source;
  // Seed 1 gives 7920 for variant 0 and 112649 for variant 1, so each variant has its own
  // repeatable sequence.
  Random rng(uint64_t(Num(j, "seed", 1)) * 7919u + uint64_t(variant) * 104729u + 1);
  const nlohmann::json vary = j.value("vary", nlohmann::json::object());
  // All three deviations are drawn even when their amounts are 0, so changing an amount doesn't
  // shift the random numbers used by the sources. An amount of 0.1 gives a factor between 0.9 and
  // 1.1.
  const double pitchVary = 1 + Num(vary, "pitch", 0) * rng.Signed();
  const double filterVary = 1 + Num(vary, "filter", 0) * rng.Signed();
  const double lengthVary = 1 + Num(vary, "duration", 0) * rng.Signed();
  const bool loop = tools::Flag(j, "loop", false);
  // Loops ignore the length deviation and keep the exact duration of the recipe.
  const double duration = Num(j, "duration", 0.3) * (loop ? 1 : lengthVary);
  // Loops render a little past their end; that tail is cross-faded into the start.
  const double fade = loop ? std::min(0.25, duration / 4) : 0;
  std::vector<double> mix(size_t((duration + fade) * kRate), 0.0);
  for (const auto& src : j["sources"]) {
    if (!RenderSource(src, pitchVary, filterVary, rng, mix, error)) {
      error = recipe.name + ": " + error;
      return false;
    }
  }
  std::vector<Biquad> master;
  if (!ParseFilters(j, filterVary, master, error)) return false;
  const double t1 = std::max(1.0, double(mix.size()));
  for (size_t i = 0; i < mix.size(); ++i)
    for (auto& f : master) mix[i] = f.Process(mix[i], double(i) / t1);
  // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter parts are lifted: with drive 2,
  // 0.5 becomes about 0.79.
  if (const double drive = Num(j, "drive", 0); drive > 0)
    for (auto& v : mix) v = std::tanh(v * drive) / std::tanh(drive);
  if (auto r = j.find("reverb"); r != j.end() && r->is_object()) Reverb(mix, *r);

  const size_t n = size_t(duration * kRate);
  if (loop) {
    const size_t x = mix.size() - n;
    for (size_t i = 0; i < x; ++i) {
      // Equal-power: the head and the tail are unrelated noise, so their powers add.
      const double t = double(i) / double(x);
      // At i = 0 the result is purely mix[n], the sample rendered right after mix[n - 1], which
      // ends the loop, so the jump back is seamless. The tail can be dropped only after this
      // blend.
      mix[i] = mix[i] * std::sin(t * kPi / 2) + mix[n + i] * std::cos(t * kPi / 2);
    }
    mix.resize(n);
  } else {
    // A few milliseconds of fade in and out, so nothing clicks.
    const size_t edge = std::min(n / 4, size_t(0.004 * kRate));
    for (size_t i = 0; i < edge; ++i) mix[n - 1 - i] *= double(i) / double(edge);
    const size_t in = std::min(n / 4, size_t(0.0005 * kRate));
    for (size_t i = 0; i < in; ++i) mix[i] *= double(i) / double(in);
    mix.resize(n);
  }
  double peak = 0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  const double target = std::clamp(Num(j, "peak", 0.8), 0.01, 0.99);
  // A silent mix gets a factor of 0 instead of a division by almost nothing. A peak of 2.5 with a
  // target of 0.8 gives 0.32. Being the last step, this undoes any overall loudness from gains,
  // drive or reverb.
  const double k = peak > 1e-9 ? target / peak : 0;
  out.resize(n);
  for (size_t i = 0; i < n; ++i) out[i] = int16_t(std::lround(std::clamp(mix[i] * k, -1.0, 1.0) * 32767));
  return true;
}

}  // namespace soundgen
