// "Carry the Light" in one pass as long as the show: six sections, one for
// each scene, each opening with an accent on the scene's first tick. The
// last phrase of every section but the credits is cut or stretched (by
// rows, and by ticks of its last row) to end on the next scene's start, and
// ends in a riser and a break as the picture fades to white. The credits end
// on a final chord that fades out, and a silent tail ends the song on the
// show's last tick; the song restarts into that tail, so it never loops
// back into the music.
#include "tools/music/song.h"

#include <cmath>

#include "tools/music/instruments.h"
#include "tools/music/section.h"
#include "tools/music/timeline.h"

namespace demo::song {

namespace {

constexpr double kRiserSeconds = 3.0;
constexpr int kRiserRise = 24;  // semitones
constexpr int kGapRows = 2;     // the riser falls silent this long before the downbeat
const std::vector<int> kTempoChannels = {PadTrack, BassTrack, LeadTrack, ArpTrack, HatTrack};

void setTempo(xm::Pattern& p, int row, const Tempo& tempo) {
    writeGlobalEffect(p, row, xm::kSetTempo, static_cast<std::uint8_t>(tempo.speed),
                      kTempoChannels);
    writeGlobalEffect(p, row, xm::kSetTempo, static_cast<std::uint8_t>(tempo.bpm), kTempoChannels);
}

/// Cuts or stretches p, starting at `start` seconds, to end at `target`:
/// whole rows at tempo, the last row a few ticks longer where that lands nearer.
void landOn(xm::Pattern& p, double start, double target, const Tempo& tempo) {
    const Landing landing = land(start, target, tempo);
    p.rows.resize(static_cast<std::size_t>(landing.rows));
    if (landing.lastRowTicks != tempo.speed)
        writeGlobalEffect(p, landing.rows - 1, xm::kSetTempo,
                          static_cast<std::uint8_t>(landing.lastRowTicks), kTempoChannels);
}

/// The end of a scene: the beat breaks off for the last fade's length (from a
/// sixteenth) while a noise riser climbs into the gap before the next downbeat.
void writeSceneEnd(xm::Pattern& p, const Tempo& tempo) {
    const int rows = static_cast<int>(p.rows.size());
    int breakRow = rows - static_cast<int>(std::ceil(kFadeSeconds / tempo.rowSeconds()));
    breakRow -= breakRow % kStepRows;
    writeBreak(p, breakRow, {KickTrack, SnareTrack, HatTrack}, {BassTrack, ArpTrack, LeadTrack});
    const int riserRows = static_cast<int>(std::lround(kRiserSeconds / tempo.rowSeconds()));
    const int slide =
        static_cast<int>(std::lround(kRiserRise * 16.0 / (riserRows * (tempo.speed - 1))));
    writeRiser(p, FxTrack, Noise, riserRows, kGapRows, xm::noteValue(2, 0), slide, 2, 30);
}

/// Adds p to the module, as a pattern of its own unless an equal one is there.
void play(xm::Module& m, const xm::Pattern& p) {
    std::size_t index = 0;
    while (index < m.patterns.size() && !(m.patterns[index] == p)) ++index;
    if (index == m.patterns.size()) m.patterns.push_back(p);
    m.orders.push_back(static_cast<std::uint8_t>(index));
}

}  // namespace

xm::Module buildSong() {
    const Section sections[] = {intro(), groove(), drive(), air(), climax(), closingTheme()};
    static_assert(std::size(sections) == kSceneStartTicks.size(), "one section a scene");
    xm::Module m;
    m.title = "Carry the Light";
    m.tracker = "make-music";
    m.tempo = 3;
    m.bpm = 125;
    Tempo playing{m.tempo, m.bpm};
    double time = 0.0;
    for (std::size_t i = 0; i < std::size(sections); ++i) {
        const Section& section = sections[i];
        for (std::size_t k = 0; k < section.phrases.size(); ++k) {
            const Style style{section.tempo.speed, section.swingTicks, k == 0};
            xm::Pattern p = buildPattern(section.phrases[k], style);
            if (k == 0) setTempo(p, 0, section.tempo);
            if (k + 1 == section.phrases.size() && !section.finale) {
                landOn(p, time, sceneStart(i + 1), section.tempo);
                writeSceneEnd(p, section.tempo);
            }
            time += playPattern(p, playing);
            play(m, p);
        }
        if (!section.finale) continue;
        // Silence to the show's end; the song restarts here, so it stays silent.
        xm::Pattern tail(1);
        for (xm::Cell& c : tail.rows[0]) c.note = xm::kKeyOff;
        setTempo(tail, 0, section.tempo);
        landOn(tail, time, kShowSeconds, section.tempo);
        m.restart = static_cast<std::uint16_t>(m.orders.size());
        time += playPattern(tail, playing);
        play(m, tail);
    }
    m.instruments = buildInstruments();
    return m;
}

}  // namespace demo::song
