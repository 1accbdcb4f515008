// Poker paytable pictures: each variant's paying hands with the win for one to five coins.
#include "art/Catalogue.h"
#include "art/Common.h"
#include "art/Makers.h"
#include "art/Text.h"

namespace art {

namespace {
// The multiplier is the win for one coin. The picture multiplies it by the coin count, so 25 shows
// as 25, 50, 75, 100 and 125.
struct Row {
  const char* hand;
  int multiplier;
};
struct Table {
  const char* path;
  const char* title;
  std::vector<Row> rows;  // paying hands, best first
};

// The list is built on the first call and then stays put until the program exits. AddPaytableArt
// keeps references into it, so it must stay static and unchanged.
const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {kPaytableJacksOrBetter, "JACKS OR BETTER",
       {{"ROYAL FLUSH", 250}, {"STRAIGHT FLUSH", 50}, {"FOUR OF A KIND", 25}, {"FULL HOUSE", 8},
        {"FLUSH", 6}, {"STRAIGHT", 4}, {"THREE OF A KIND", 3}, {"TWO PAIR", 2}, {"JACKS OR BETTER", 1}}},
      {kPaytableTensOrBetter, "TENS OR BETTER",
       {{"ROYAL FLUSH", 250}, {"STRAIGHT FLUSH", 50}, {"FOUR OF A KIND", 20}, {"FULL HOUSE", 6},
        {"FLUSH", 5}, {"STRAIGHT", 4}, {"THREE OF A KIND", 3}, {"TWO PAIR", 2}, {"TENS OR BETTER", 1}}},
      {kPaytableJokerPoker, "JOKER POKER",
       {{"ROYAL FLUSH", 250}, {"FIVE OF A KIND", 200}, {"ROYAL FLUSH WITH JOKER", 100},
        {"STRAIGHT FLUSH", 50}, {"FOUR OF A KIND", 17}, {"FULL HOUSE", 7}, {"FLUSH", 5},
        {"STRAIGHT", 3}, {"THREE OF A KIND", 2}, {"TWO PAIR", 1}, {"KINGS OR BETTER", 1}}},
      {kPaytableDeucesWild, "DEUCES WILD",
       {{"ROYAL FLUSH", 250}, {"FOUR DEUCES", 200}, {"ROYAL FLUSH WITH WILDS", 20},
        {"FIVE OF A KIND", 12}, {"STRAIGHT FLUSH", 10}, {"FOUR OF A KIND", 4}, {"FULL HOUSE", 4},
        {"FLUSH", 3}, {"STRAIGHT", 2}, {"THREE OF A KIND", 1}}},
      {kPaytableDoubleDeuces, "DOUBLE DEUCES WILD",
       {{"ROYAL FLUSH", 250}, {"FOUR DEUCES", 400}, {"ROYAL FLUSH WITH WILDS", 25},
        {"FIVE OF A KIND", 15}, {"STRAIGHT FLUSH", 9}, {"FOUR OF A KIND", 4}, {"FULL HOUSE", 3},
        {"FLUSH", 2}, {"STRAIGHT", 2}, {"THREE OF A KIND", 1}}},
      {kPaytableAllAmerican, "ALL AMERICAN",
       {{"ROYAL FLUSH", 250}, {"STRAIGHT FLUSH", 200}, {"FOUR OF A KIND", 25}, {"FULL HOUSE", 8},
        {"FLUSH", 8}, {"STRAIGHT", 8}, {"THREE OF A KIND", 3}, {"TWO PAIR", 1}, {"JACKS OR BETTER", 1}}},
  };
  return tables;
}

constexpr int kW = 1100, kH = 460;
constexpr int kCoins = 5;
// Five columns of 96 from x 600 end at 1080, inside the panel's right edge at 1094. The rows share
// the 374 pixels between kTop and kBottom.
constexpr float kNameX = 40, kColX0 = 600, kColW = 96, kTop = 66, kBottom = 440;

// Paints back to front: shadow, gold rim, blue body, header band, stripes and rules, then text.
// Later layers cover earlier ones, so the order matters.
std::shared_ptr<eng::Picture> Paytable(const std::string& path, const Table& table) {
  Canvas c(kW, kH);
  auto outer = [](float x, float y) { return SdBox(x, y, 6, 4, kW - 6, kH - 6, 24); };
  // Adding 5 to the distance moves the edge 5 pixels inwards, which leaves room for the rim.
  auto inner = [&](float x, float y) { return outer(x, y) + 5.0f; };
  DropShadow(c, outer, 0, 4, 3, 0.5f);
  // Gold only on the rim; the body is a blue gradient from per-row and per-column tables.
  std::vector<Rgba> gold(kH), blue(kH);
  std::vector<float> side(kW);
  for (int y = 0; y < kH; ++y) {
    float fy = float(y) + 0.5f;
    gold[size_t(y)] = GoldAt(Clamp01((fy - 4) / 450.0f));
    blue[size_t(y)] = Mix(Hex(0x173596, 0.97f), Hex(0x060f3c, 0.97f), Clamp01(std::abs(fy - 200) / 300.0f));
  }
  for (int x = 0; x < kW; ++x) side[size_t(x)] = 1.0f - 0.35f * Smooth(0.3f, 1.0f, std::abs(float(x) - 550) / 550.0f);
  // Keeps what is inside the outer edge but less than 6 pixels deep. The body starts at a depth of
  // 5, so it overlaps the rim by a pixel and no gap shows between them.
  c.Fill(0, 0, kW, kH, [&](float x, float y) { return std::max(outer(x, y), -inner(x, y) - 1.0f); },
         [&](float, float y, float) { return gold[size_t(y)]; });
  c.Fill(0, 0, kW, kH, inner, [&](float x, float y, float) { return Scale(blue[size_t(y)], side[size_t(x)]); });
  // Header band.
  c.Fill(11, 9, kW - 11, kTop - 6, [](float x, float y) { return SdBox(x, y, 11, 9, kW - 11, kTop - 6, 18); },
         [](float, float y, float) { return Mix(Hex(0x2a4fc4, 0.9f), Hex(0x102a8a, 0.9f), Clamp01((y - 9) / 50.0f)); });
  const int n = int(table.rows.size());
  // Nine rows get about 41.6 pixels each and eleven get 34. A table needs at least one row, as
  // this divides by the count.
  const float rowH = (kBottom - kTop) / float(n);
  // Zebra stripes and column rules.
  for (int i = 0; i < n; ++i) {
    if (i % 2 != 0) continue;
    float y0 = kTop + rowH * float(i), y1 = y0 + rowH;
    c.FillSolid(16, y0, kW - 16, y1, [=](float x, float y) { return SdBox(x, y, 16, y0, kW - 16, y1, 6); },
                Grey(1.0f, 0.05f));
  }
  for (int k = 0; k <= kCoins; ++k) {
    float x = kColX0 + kColW * float(k);
    // Rules mark the left edge of each column, x 600 to 984; the right edge at 1080 gets none.
    if (k == kCoins) break;
    c.FillSolid(x - 2, 12, x + 2, kBottom + 2, [=](float px, float py) { return SdSegment(px, py, x, 14, x, kBottom, 0.8f); },
                Hex(0xf2c14e, 0.45f));
  }
  // Rows are placed by the font's line box, so every row shares a baseline whatever its letters.
  TextLook shadow;
  shadow.byInk = false;
  shadow.shadowDy = 2;
  shadow.shadowBlur = 1;
  shadow.shadowAlpha = 0.7f;
  // Copied after the shadow settings are made, so both looks share them and differ only in
  // alignment.
  TextLook left = shadow;
  left.align = -1;
  const float headY = (9 + kTop - 6) * 0.5f;
  DrawText(c, table.title, Face::SansBold, 26, kNameX, headY,
           [](float, float y) { return GoldAt(Clamp01((y - 22) / 30.0f) * 0.8f); }, left);
  for (int k = 0; k < kCoins; ++k) {
    std::string head = std::to_string(k + 1) + (k == 0 ? " COIN" : " COINS");
    DrawTextSolid(c, head, Face::SansCondensedBold, 19, kColX0 + kColW * (float(k) + 0.5f), headY, Hex(0xdfe7ff), shadow);
  }
  // Text shrinks with the row: nine rows give size 25, ten give 23 and eleven give 21. The cap of
  // 27 applies from eight rows down.
  const int size = std::min(27, int(rowH * 0.62f));
  for (int i = 0; i < n; ++i) {
    const Row& row = table.rows[size_t(i)];
    float cy = kTop + rowH * (float(i) + 0.5f);
    // Long names are fitted to the 544 pixels before the first column, with 16 kept clear; the
    // wins keep the common size.
    int nameSize = FitSize(row.hand, Face::SansBold, size, int(kColX0 - kNameX - 16));
    DrawTextSolid(c, row.hand, Face::SansBold, nameSize, kNameX, cy, Hex(0xffdd55), left);
    for (int k = 0; k < kCoins; ++k) {
      std::string v = std::to_string(row.multiplier * (k + 1));
      DrawTextSolid(c, v, Face::SansBold, size, kColX0 + kColW * (float(k) + 0.5f), cy,
                    i == 0 ? Hex(0xffdd55) : Hex(0xfff8e6), shadow);
    }
  }
  return c.ToPicture(path);
}
}  // namespace

void AddPaytableArt(PictureTable& t) {
  // Registers makers without drawing; each picture is painted when its maker is called.
  for (const Table& table : Tables())
    t[table.path] = [&table](const std::string& p) { return Paytable(p, table); };
}

}  // namespace art
