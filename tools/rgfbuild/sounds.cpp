// The event sounds: short synthesised WAVE files (16-bit PCM, mono, 22050 Hz). Tones are
// sine partials with a soft attack and an exponential decay; card noises are filtered noise.
#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art.h"

namespace {

constexpr int kRate = 22050;

class Track {
 public:
  explicit Track(double seconds) : s_(size_t(seconds * kRate), 0.0) {}

  // A bell-like tone: partials 1, 2 and 3 with falling weights.
  void Tone(double at, double freq, double length, double amp, double decay = 6.0) {
    for (size_t i = Index(at), n = Index(at + length); i < n && i < s_.size(); ++i) {
      const double t = double(i) / kRate - at;
      const double env = std::min(1.0, t / 0.004) * std::exp(-decay * t) * Fade(t, length);
      const double w = 2 * M_PI * freq * t;
      s_[i] += amp * env * (std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3 * w));
    }
  }

  // Noise through a one-pole low-pass filter, shaped by an attack-decay envelope: card sounds.
  void Noise(double at, double length, double amp, double smooth, double decay, uint32_t seed) {
    double y = 0;
    for (size_t i = Index(at), n = Index(at + length); i < n && i < s_.size(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      const double x = double(seed >> 8) / double(1 << 24) * 2 - 1;
      y += (x - y) * smooth;
      const double t = double(i) / kRate - at;
      s_[i] += amp * y * std::min(1.0, t / 0.002) * std::exp(-decay * t) * Fade(t, length);
    }
  }

  // A noise sweep whose brightness rises and falls: a whoosh.
  void Whoosh(double at, double length, double amp, uint32_t seed) {
    double y = 0;
    for (size_t i = Index(at), n = Index(at + length); i < n && i < s_.size(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      const double x = double(seed >> 8) / double(1 << 24) * 2 - 1;
      const double t = (double(i) / kRate - at) / length;
      const double shape = std::sin(M_PI * t);
      y += (x - y) * (0.05 + 0.25 * shape);
      s_[i] += amp * y * shape * shape;
    }
  }

  // The loudness of a sound as the ear takes a short event: the strongest RMS over a 50 ms
  // window, in dB of full scale.
  double Loudness() const {
    const size_t window = size_t(0.05 * kRate), hop = size_t(0.005 * kRate);
    double best = 1e-12;
    for (size_t at = 0; at == 0 || at + window <= s_.size(); at += hop) {
      double sum = 0;
      const size_t end = std::min(s_.size(), at + window);
      for (size_t i = at; i < end; ++i) sum += s_[i] * s_[i];
      best = std::max(best, sum / double(window));
      if (end == s_.size()) break;
    }
    return 10 * std::log10(best);
  }

  // The sound scaled to a loudness (dB of full scale), its peaks kept below clipping.
  QByteArray Wave(double loudness) const {
    double peak = 1e-9;
    for (double v : s_) peak = std::max(peak, std::abs(v));
    const double gain = std::min(std::pow(10.0, (loudness - Loudness()) / 20), 0.95 / peak);
    QByteArray data;
    for (double v : s_) {
      const auto x = int16_t(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767));
      data.append(char(x & 0xFF));
      data.append(char((x >> 8) & 0xFF));
    }
    QByteArray w("RIFF");
    auto put32 = [&w](uint32_t v) {
      for (int i = 0; i < 4; ++i) w.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&w](int v) {
      w.append(char(v & 0xFF));
      w.append(char((v >> 8) & 0xFF));
    };
    put32(uint32_t(36 + data.size()));
    w.append("WAVEfmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    w.append("data");
    put32(uint32_t(data.size()));
    w.append(data);
    return w;
  }

 private:
  static size_t Index(double t) { return size_t(std::max(0.0, t) * kRate); }
  // The last 10 ms fade out, so no sound ends with a click.
  static double Fade(double t, double length) { return std::clamp((length - t) / 0.01, 0.0, 1.0); }
  std::vector<double> s_;
};

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Sounds are balanced by loudness, not by peak: card noises are the reference, tones sit a few
// dB under them (a tone of the same RMS sounds louder than a tap), and the sound that comes with
// every card Autoplay moves is softer still.
constexpr double kCardLevel = -16, kToneLevel = kCardLevel - 4, kSoftLevel = kCardLevel - 9;

// Card taps: a short bright tick with a body.
QByteArray Tap(double length, double smooth, double decay, double bodyHz, uint32_t seed) {
  Track t(length);
  t.Noise(0, length, 1.0, smooth, decay, seed);
  t.Tone(0, bodyHz, length, 0.25, decay);
  return t.Wave(kCardLevel);
}

QByteArray Arpeggio(const std::vector<int>& notes, double step, double ring, double amp = 1.0) {
  Track t(step * double(notes.size()) + ring);
  for (size_t i = 0; i < notes.size(); ++i) t.Tone(step * double(i), Note(notes[i]), ring, amp, 4.0);
  return t.Wave(kToneLevel);
}

}  // namespace

void AddSounds(ResourceScript& rs) {
  // C major and its neighbours, counted in semitones from A4.
  const int C5 = 3, E5 = 7, G5 = 10, C6 = 15, A5 = 12, E6 = 19, G4 = -2;
  rs.AddWave("Won", Arpeggio({C5, E5, G5, C6, E6}, 0.12, 0.9));
  rs.AddWave("Splash", Arpeggio({G4, C5, E5, G5}, 0.09, 0.8, 0.8));
  {
    Track t(1.0);  // a soft chord
    for (int n : {C5, E5, G5}) t.Tone(0, Note(n), 1.0, 0.6, 3.0);
    t.Tone(0.15, Note(C6), 0.85, 0.4, 3.5);
    rs.AddWave("About", t.Wave(kToneLevel));
  }
  rs.AddWave("Foundation", Arpeggio({G5, C6}, 0.06, 0.35));
  {
    Track t(0.12);  // a card sliding into place: a soft, dark brush with a low knock
    t.Noise(0, 0.12, 1.0, 0.12, 28, 43);
    t.Tone(0.005, Note(C5 - 12), 0.1, 0.3, 40);
    rs.AddWave("Autoplay", t.Wave(kSoftLevel));
  }
  rs.AddWave("Pairing", Arpeggio({E5, A5}, 0.08, 0.4));
  rs.AddWave("Eddy", Arpeggio({C6, G5, E5, C5}, 0.05, 0.25));
  rs.AddWave("Tableau", Tap(0.09, 0.35, 45, 180, 7));
  rs.AddWave("card_up", Tap(0.06, 0.6, 70, 420, 11));
  rs.AddWave("card_down", Tap(0.08, 0.3, 50, 200, 13));
  rs.AddWave("Face_up", Tap(0.1, 0.5, 35, 300, 17));
  {
    Track t(0.18);  // stock to waste: a quick double flick
    t.Noise(0, 0.08, 1.0, 0.5, 50, 19);
    t.Noise(0.07, 0.1, 0.8, 0.4, 45, 23);
    rs.AddWave("Stock", t.Wave(kCardLevel));
  }
  {
    Track t(0.6);  // riffled cards, for looping while cards are dealt
    for (int i = 0; i < 12; ++i) t.Noise(i * 0.05, 0.05, i % 3 == 0 ? 1.0 : 0.7, 0.45, 60, uint32_t(29 + i));
    rs.AddWave("Shuffle", t.Wave(kCardLevel));
  }
  {
    Track t(0.8);  // cards gathered and turned over, for looping
    t.Whoosh(0, 0.8, 1.0, 31);
    rs.AddWave("Redeal", t.Wave(kCardLevel));
  }
  {
    Track t(0.45);
    t.Whoosh(0, 0.35, 1.0, 37);
    t.Noise(0.33, 0.1, 0.8, 0.35, 45, 41);
    rs.AddWave("Red_no_a", t.Wave(kCardLevel));
  }
}
