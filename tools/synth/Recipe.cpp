/*
 * Turns the JSON text of a recipe into a Recipe whose notes are already events in seconds and
 * hertz. parseRecipe fixes the tempo and length first, then reads voices and patterns into a
 * Context, and only then the tracks, since parseTrack looks up both by name. Note texts are
 * expanded by parseNotes, and scattered notes are drawn from a seeded Noise, so the same name and
 * text give the same events. The checks throw RecipeError, and most messages begin with a path
 * such as "name.tracks[2].voice", built up in the `where` arguments.
 */
#include "Recipe.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace synth {
namespace {

using nlohmann::json;

// Being noreturn, this lets callers use a value straight after its check, and lets filterMode end
// without a return.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw RecipeError(where + ": " + what);
}

// The fallback stands in only for an absent key; a key that is present with another type, null
// included, is an error. When j is not an object, contains() is false and the fallback is returned
// too.
double number(const json& j, const std::string& key, double fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) fail(where, "\"" + key + "\" must be a number");
  return j[key].get<double>();
}

// A curve is a number or a list of [time, value] pairs in rising time order.
Curve curve(const json& j, bool logScale, const std::string& where) {
  if (j.is_number()) return Curve::constant(j.get<double>(), logScale);
  if (!j.is_array() || j.empty()) fail(where, "a curve is a number or a list of [time, value]");
  Curve c;
  c.logScale = logScale;
  for (const json& p : j) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      fail(where, "a curve point is [time, value]");
    double t = p[0].get<double>();
    // Equal times pass, which is how a recipe writes a sudden jump: [[0, 1], [0.5, 1], [0.5, 3],
    // [1, 3]] steps from 1 to 3 at 0.5 s.
    if (!c.points.empty() && t < c.points.back().first) fail(where, "curve times must rise");
    c.points.emplace_back(t, p[1].get<double>());
  }
  return c;
}

Curve curveField(const json& j, const std::string& key, Curve fallback, bool logScale,
                 const std::string& where) {
  if (!j.contains(key)) return fallback;
  return curve(j[key], logScale, where + "." + key);
}

Wave waveNamed(const std::string& s, const std::string& where) {
  static const std::map<std::string, Wave> kWaves = {
      {"sine", Wave::Sine},         {"square", Wave::Square},   {"saw", Wave::Saw},
      {"triangle", Wave::Triangle}, {"noise", Wave::Noise},     {"pink", Wave::Pink},
      {"brown", Wave::Brown},       {"crackle", Wave::Crackle}, {"fm", Wave::Fm}};
  auto it = kWaves.find(s);
  if (it == kWaves.end()) fail(where, "unknown wave \"" + s + "\"");
  return it->second;
}

Svf::Mode filterMode(const std::string& s, const std::string& where) {
  if (s == "lowpass") return Svf::Mode::Low;
  if (s == "highpass") return Svf::Mode::High;
  if (s == "bandpass") return Svf::Mode::Band;
  fail(where, "unknown filter type \"" + s + "\"");
}

// Reads one voice, either from the shared "voices" map or written inside a track. Fields left out
// keep the defaults of VoiceSpec or the fallbacks given here, and only the "osc" list is required.
VoiceSpec parseVoice(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "a voice is an object");
  VoiceSpec v;
  if (!j.contains("osc") || !j["osc"].is_array() || j["osc"].empty())
    fail(where, "a voice needs a non-empty \"osc\" list");
  for (size_t i = 0; i < j["osc"].size(); ++i) {
    const json& o = j["osc"][i];
    std::string w = where + ".osc[" + std::to_string(i) + "]";
    if (!o.is_object() || !o.contains("wave") || !o["wave"].is_string())
      fail(w, "an oscillator needs a \"wave\"");
    OscSpec s;
    s.wave = waveNamed(o["wave"].get<std::string>(), w);
    s.gain = number(o, "gain", 1.0, w);
    s.semis = number(o, "semis", 0.0, w);
    s.fixedFreq = number(o, "freq", 0.0, w);
    s.duty = number(o, "duty", 0.5, w);
    s.fmRatio = number(o, "ratio", 2.0, w);
    s.fmIndex = curveField(o, "index", Curve::constant(0.0), false, w);
    s.crackleRate = number(o, "rate", 40.0, w);
    v.oscs.push_back(s);
  }
  if (j.contains("env")) {
    const json& e = j["env"];
    std::string w = where + ".env";
    if (!e.is_object()) fail(w, "an envelope is {a, d, s, r}");
    // The lower limits keep each stage longer than zero, so "a": 0 becomes an attack of 1 ms.
    // Sustain is a level, not a time, and is taken as given.
    v.env.attack = std::max(0.001, number(e, "a", v.env.attack, w));
    v.env.decay = std::max(0.001, number(e, "d", v.env.decay, w));
    v.env.sustain = number(e, "s", v.env.sustain, w);
    v.env.release = std::max(0.002, number(e, "r", v.env.release, w));
  }
  v.pitch = curveField(j, "pitch", v.pitch, false, where);
  if (j.contains("vibrato")) {
    const json& e = j["vibrato"];
    v.vibratoRate = number(e, "rate", 5.0, where + ".vibrato");
    v.vibratoDepth = number(e, "depth", 0.2, where + ".vibrato");
    v.vibratoDelay = number(e, "delay", 0.0, where + ".vibrato");
  }
  if (j.contains("tremolo")) {
    v.tremoloRate = number(j["tremolo"], "rate", 6.0, where + ".tremolo");
    v.tremoloDepth = number(j["tremolo"], "depth", 0.5, where + ".tremolo");
  }
  if (j.contains("filter")) {
    const json& f = j["filter"];
    std::string w = where + ".filter";
    if (!f.is_object() || !f.contains("type") || !f.contains("cutoff"))
      fail(w, "a filter needs \"type\" and \"cutoff\"");
    v.filter.on = true;
    v.filter.mode = filterMode(f["type"].get<std::string>(), w);
    v.filter.keyTrack = f.value("keyTrack", false);
    // Cutoffs interpolate geometrically, so a sweep covers equal musical intervals in equal times:
    // from 200 to 3200 Hz the halfway value is 800, not 1700. The pitch curve above is linear.
    v.filter.cutoff = curve(f["cutoff"], true, w + ".cutoff");
    v.filter.q = number(f, "q", 0.707, w);
  }
  v.drive = number(j, "drive", 0.0, where);
  // A "note" name takes precedence over "freq". The result is the pitch that a track falls back on
  // when it names no note of its own.
  v.baseFreq = j.contains("note") ? noteFrequency(j["note"].get<std::string>())
                                  : number(j, "freq", 440.0, where);
  v.legato = number(j, "legato", 0.9, where);
  return v;
}

// Reads an effect chain, for a track or for the whole recipe, keeping the order of the list. Every
// field is filled in whatever the kind, so a new kind can reuse one, but its fallback has to suit
// the kinds that already read it.
std::vector<FxSpec> parseFx(const json& j, const std::string& where) {
  std::vector<FxSpec> out;
  if (!j.is_array()) fail(where, "an effect chain is a list");
  static const std::map<std::string, FxSpec::Kind> kKinds = {
      {"lowpass", FxSpec::Kind::Lowpass},   {"highpass", FxSpec::Kind::Highpass},
      {"bandpass", FxSpec::Kind::Bandpass}, {"echo", FxSpec::Kind::Echo},
      {"chorus", FxSpec::Kind::Chorus},     {"tremolo", FxSpec::Kind::Tremolo},
      {"drive", FxSpec::Kind::Drive},       {"gain", FxSpec::Kind::Gain}};
  for (size_t i = 0; i < j.size(); ++i) {
    const json& e = j[i];
    std::string w = where + "[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("type") || !e["type"].is_string())
      fail(w, "an effect needs a \"type\"");
    auto it = kKinds.find(e["type"].get<std::string>());
    if (it == kKinds.end()) fail(w, "unknown effect \"" + e["type"].get<std::string>() + "\"");
    FxSpec f;
    f.kind = it->second;
    f.cutoff = curveField(e, "cutoff", Curve::constant(1000.0, true), true, w);
    f.q = number(e, "q", 0.707, w);
    // Chorus gets its own fallbacks for rate, depth and mix; the other kinds start with no
    // modulation unless the recipe asks for it.
    f.lfoRate = number(e, "rate", f.kind == FxSpec::Kind::Chorus ? 0.8 : 0.0, w);
    f.lfoDepth = number(e, "depth", f.kind == FxSpec::Kind::Chorus ? 3.0 : 0.0, w);
    f.delay = number(e, "delay", 0.25, w);
    f.feedback = number(e, "feedback", 0.3, w);
    f.mix = number(e, "mix", f.kind == FxSpec::Kind::Chorus ? 0.5 : 0.3, w);
    f.pingpong = e.value("pingpong", false);
    f.amount = number(e, "amount", 1.0, w);
    // Checked for every kind of effect, not just the echo.
    if (f.feedback >= 0.95) fail(w, "echo feedback must stay below 0.95");
    out.push_back(f);
  }
  return out;
}

// What the tracks share: it must be filled completely before the first parseTrack call, which only
// reads it.
struct Context {
  std::map<std::string, VoiceSpec> voices;
  std::map<std::string, std::string> patterns;
  double stepSeconds = 0.125;
};

// Appends the notes of one pattern text to `out`, starting at step `pos`; returns the new pos.
double parseNotes(const std::string& text, double pos, double transpose, const NoteEvent& base,
                  double step, double legato, std::vector<NoteEvent>& out,
                  const std::string& where) {
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    if (tok == "|") continue;
    std::string head = tok;
    double len = 1.0, vel = 1.0;
    try {
      size_t at = head.find('@');
      if (at != std::string::npos) {
        vel = std::stod(head.substr(at + 1));
        head = head.substr(0, at);
      }
      size_t colon = head.find(':');
      if (colon != std::string::npos) {
        len = std::stod(head.substr(colon + 1));
        head = head.substr(0, colon);
      }
    } catch (const std::exception&) {
      // std::stod throws its own exceptions for text that is no number or is out of range; they
      // are turned into a RecipeError that quotes the whole token.
      fail(where, "bad note \"" + tok + "\" (NOTE[:steps][@velocity])");
    }
    if (len <= 0) fail(where, "note \"" + tok + "\" has no length");
    // A rest adds no event but still moves the position on below.
    if (head != "r") {
      std::istringstream chord(head);
      std::string n;
      // The notes of a chord share start, duration and velocity, since those were split off first:
      // "C4+E4+G4:2" gives three events of two steps each.
      while (std::getline(chord, n, '+')) {
        NoteEvent e = base;
        e.time = base.time + pos * step;
        // Legato shortens the sound, not the grid. With a step of 0.125 s and legato 0.9, a note
        // of 2 steps sounds for 0.225 s, and the next one starts 0.25 s after it.
        e.dur = len * step * legato;
        // "x" plays the track's own pitch, for voices whose pitch is not written out as a tune;
        // transposition applies to it as well.
        double f = n == "x" ? base.freq : noteFrequency(n);
        e.freq = f * std::pow(2.0, transpose / 12.0);
        e.vel = base.vel * vel;
        out.push_back(e);
      }
    }
    pos += len;
  }
  return pos;
}

// `span` receives the time at which the track's note texts end (0 for scattered and single notes).
TrackSpec parseTrack(const json& j, const Context& ctx, const std::string& where, uint32_t seed,
                     double& span) {
  span = 0;
  if (!j.is_object()) fail(where, "a track is an object");
  TrackSpec t;
  t.name = j.value("name", where);
  t.seed = seed;
  if (!j.contains("voice")) fail(where, "a track needs a \"voice\"");
  if (j["voice"].is_string()) {
    auto it = ctx.voices.find(j["voice"].get<std::string>());
    if (it == ctx.voices.end())
      fail(where, "unknown voice \"" + j["voice"].get<std::string>() + "\"");
    // The track gets its own copy of the named voice.
    t.voice = it->second;
  } else {
    t.voice = parseVoice(j["voice"], where + ".voice");
  }
  t.gain = number(j, "gain", 1.0, where);
  t.pan = std::clamp(number(j, "pan", 0.0, where), -1.0, 1.0);
  if (j.contains("fx")) t.fx = parseFx(j["fx"], where + ".fx");

  // Settings are layered: a track's "step" replaces the one derived from the tempo, and its
  // "legato" replaces the voice's.
  double step = number(j, "step", ctx.stepSeconds, where);
  double legato = number(j, "legato", t.voice.legato, where);
  double transpose = number(j, "transpose", 0.0, where);
  NoteEvent base;
  // "at" is in seconds and "atStep" in this track's steps, and they add up: at 1, atStep 4 and
  // step 0.125 start the track at 1.5 s.
  base.time = number(j, "at", 0.0, where) + number(j, "atStep", 0.0, where) * step;
  base.freq = j.contains("note") ? noteFrequency(j["note"].get<std::string>()) : t.voice.baseFreq;
  base.vel = 1.0;

  if (j.contains("notes")) {
    std::vector<std::string> parts;
    if (j["notes"].is_string()) {
      parts.push_back(j["notes"].get<std::string>());
    } else if (j["notes"].is_array()) {
      for (const json& p : j["notes"]) {
        if (!p.is_string()) fail(where, "\"notes\" lists pattern names or note texts");
        parts.push_back(p.get<std::string>());
      }
    } else {
      fail(where, "\"notes\" is a note text or a list of pattern names");
    }
    // Counted in steps and carried from part to part, so the listed parts play one after another.
    double pos = 0;
    for (const std::string& part : parts) {
      // "name", "name*3", "name^-5", "name^2*4": a pattern, repeated and transposed.
      std::string name = part;
      int times = 1;
      double shift = 0;
      // The repeat is cut off before the transposition, so it has to be written last: "riff^2*4"
      // gives 4 times, then a shift of 2 semitones, then "riff".
      size_t star = name.find('*');
      if (star != std::string::npos) {
        times = std::atoi(name.c_str() + star + 1);
        name = name.substr(0, star);
      }
      size_t caret = name.find('^');
      if (caret != std::string::npos) {
        shift = std::atof(name.c_str() + caret + 1);
        name = name.substr(0, caret);
      }
      auto it = ctx.patterns.find(name);
      if (it == ctx.patterns.end()) {
        // A part that names no pattern is read as note text, but only if it holds a colon or a
        // space. A lone "C4" is therefore reported as an unknown pattern, while "C4:1" plays. The
        // untouched part is passed on, not the shortened name.
        if (part.find(':') == std::string::npos && part.find(' ') == std::string::npos)
          fail(where, "unknown pattern \"" + name + "\"");
        pos = parseNotes(part, pos, transpose, base, step, legato, t.events, where);
        continue;
      }
      // std::atoi gives 0 when no number follows the star, so "riff*" ends here too.
      if (times < 1) fail(where, "bad repeat in \"" + part + "\"");
      for (int k = 0; k < times; ++k)
        pos = parseNotes(it->second, pos, transpose + shift, base, step, legato, t.events, where);
    }
    // Measured on the step grid from the start of the recipe, so closing rests count and legato
    // does not.
    span = base.time + pos * step;
  } else if (j.contains("scatter")) {
    // Notes at seeded random times, pitches and strengths: raindrops, sparks, debris.
    const json& s = j["scatter"];
    std::string w = where + ".scatter";
    int count = static_cast<int>(number(s, "count", 10, w));
    double from = number(s, "from", 0.0, w), to = number(s, "to", 1.0, w);
    auto range = [&](const char* key, double lo, double hi) {
      if (!s.contains(key)) return std::pair<double, double>{lo, hi};
      if (!s[key].is_array() || s[key].size() != 2) fail(w, std::string(key) + " is [low, high]");
      return std::pair<double, double>{s[key][0].get<double>(), s[key][1].get<double>()};
    };
    auto semis = range("semis", 0, 0), vel = range("vel", 1, 1), dur = range("dur", 0.05, 0.05);
    // The multiplier is odd, so different scatter seeds always give different products, and the
    // track's seed sets apart two tracks that have the same scatter settings.
    Noise rnd(seed ^ static_cast<uint32_t>(number(s, "seed", 1, w)) * 2654435761u);
    for (int k = 0; k < count; ++k) {
      NoteEvent e = base;
      // Each note takes four draws in a fixed order: time, pitch, velocity, duration. Adding or
      // reordering draws would change the scattered notes of existing recipes.
      e.time = base.time + from + (to - from) * rnd.uniform();
      e.freq =
          base.freq *
          std::pow(2.0,
                   (semis.first + (semis.second - semis.first) * rnd.uniform() + transpose) / 12.0);
      // A range with equal ends gives a constant but still uses up its draw, so setting "vel"
      // leaves the times and pitches as they were.
      e.vel = vel.first + (vel.second - vel.first) * rnd.uniform();
      e.dur = dur.first + (dur.second - dur.first) * rnd.uniform();
      t.events.push_back(e);
    }
  } else {
    // With neither "notes" nor "scatter", the track is a single event. Its "dur" is in seconds and
    // is not shortened by legato.
    NoteEvent e = base;
    e.freq *= std::pow(2.0, transpose / 12.0);
    e.dur = number(j, "dur", 0.1, where);
    t.events.push_back(e);
  }
  return t;
}

}  // namespace

// Converts a letter, an optional # or b and an octave from 0 to 9 to hertz in equal temperament.
// A4 gives (4 + 1) * 12 + 9 = 69 and so 440 Hz; C4 gives 60, about 261.6 Hz.
double noteFrequency(const std::string& note) {
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
    throw RecipeError("bad note name \"" + note + "\"");
  int semi = kSemis[note[0] - 'A'];
  size_t i = 1;
  // The octave belongs to the letter, so an accidental may cross its edge: "Cb4" gives 59, the
  // same pitch as "B3".
  if (note[i] == '#')
    semi += 1, ++i;
  else if (note[i] == 'b')
    semi -= 1, ++i;
  if (i >= note.size()) throw RecipeError("note \"" + note + "\" needs an octave");
  char* end = nullptr;
  long octave = std::strtol(note.c_str() + i, &end, 10);
  // strtol leaves end at the first character it did not use, so this catches both a missing number
  // and trailing text.
  if (*end != '\0' || octave < 0 || octave > 9) throw RecipeError("bad octave in \"" + note + "\"");
  int midi = static_cast<int>((octave + 1) * 12 + semi);
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe parseRecipe(const std::string& name, const std::string& jsonText) {
  // The last two arguments turn exceptions off and allow comments in the JSON, so a syntax error
  // comes back as a discarded value and is reported through fail.
  json j = json::parse(jsonText, nullptr, false, true);
  if (j.is_discarded()) fail(name, "not valid JSON");
  if (!j.is_object()) fail(name, "a recipe is an object");
  Recipe r;
  r.name = name;
  std::string kind = j.value("kind", "effect");
  if (kind != "effect" && kind != "music") fail(name, "\"kind\" is \"effect\" or \"music\"");
  r.music = kind == "music";
  r.loop = j.value("loop", false);
  r.stereo = j.value("stereo", r.music);

  Context ctx;
  double bpm = number(j, "bpm", 120.0, name);
  if (bpm <= 0) fail(name, "\"bpm\" must be positive");
  ctx.stepSeconds = 60.0 / bpm / 4.0;  // a step is a sixteenth note
  if (r.music) {
    double bars = number(j, "bars", 0.0, name);
    double beats = number(j, "beatsPerBar", 4.0, name);
    if (bars <= 0) fail(name, "music needs \"bars\"");
    // 8 bars of 4 beats at 120 bpm last 16 s. An effect has no bars and gives its length in
    // seconds.
    r.length = bars * beats * 60.0 / bpm;
  } else {
    r.length = number(j, "length", 0.0, name);
    if (r.length <= 0) fail(name, "an effect needs a \"length\" in seconds");
  }
  // A loop has no tail, even when the recipe sets one.
  r.tail = r.loop ? 0.0 : number(j, "tail", r.music ? 2.0 : 0.0, name);

  if (j.contains("voices")) {
    if (!j["voices"].is_object()) fail(name, "\"voices\" maps names to voices");
    for (auto& [k, v] : j["voices"].items()) ctx.voices[k] = parseVoice(v, name + ".voices." + k);
  }
  if (j.contains("patterns")) {
    if (!j["patterns"].is_object()) fail(name, "\"patterns\" maps names to note texts");
    for (auto& [k, v] : j["patterns"].items()) {
      if (!v.is_string()) fail(name + ".patterns." + k, "a pattern is a note text");
      ctx.patterns[k] = v.get<std::string>();
    }
  }
  if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty())
    fail(name, "a recipe needs a non-empty \"tracks\" list");
  uint32_t seed = 2166136261u;
  // Hashes the recipe's name, so its random parts are repeatable but differ from those of other
  // recipes. Renaming a recipe changes them, and so does moving a track, whose index goes into its
  // seed.
  for (char c : name) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
  for (size_t i = 0; i < j["tracks"].size(); ++i) {
    std::string where = name + ".tracks[" + std::to_string(i) + "]";
    double span = 0;
    r.tracks.push_back(
        parseTrack(j["tracks"][i], ctx, where, seed + static_cast<uint32_t>(i) * 7919u, span));
    // A tune's parts must fit its bars: a part that runs over would wrap onto the loop's start
    // (or be cut off) and fall out of step with the others.
    if (r.music && span > r.length + 1e-6)
      fail(where, "its notes run " + std::to_string(span - r.length) + " s past the last bar");
  }
  if (j.contains("fx")) r.master = parseFx(j["fx"], name + ".fx");
  return r;
}

}  // namespace synth
