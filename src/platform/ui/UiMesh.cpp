// Building UI graphic meshes and running them through their modifiers.
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Ui.h"
#include "platform/core/World.h"

namespace sniper {

namespace {

// Turns widgets into coloured quads and caches one mesh per widget. mesh() takes a fresh signature
// of the widget and compares it with the stored one; on a difference it lays the widget out,
// through the installed text layout or buildGraphicMesh, and lets the MeshModifier components edit
// the result in place. The built-in layout sends text and rects through addRectQuad, so their
// quads share one vertex order. Entries stay until setTextLayout or sceneLoaded drops them.
std::uint8_t toByte(float channel) {
  // Clamping comes before the cast because a byte would wrap: 1.2 gives 255 here, while 306 cast
  // to a byte would be 50.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

// Decodes UTF-8; a malformed sequence becomes U+FFFD and decoding moves on
// one byte, so any string lays out.
std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; 4 marks a byte that
    // cannot start a sequence, such as a stray continuation byte.
    std::size_t extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 4;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // The length test rejects a sequence cut off by the end of the string before the loop reads
    // past it.
    bool ok = extra < 4 && i + extra < s.size();
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : char32_t{0xFFFD});
    i += ok ? extra + 1 : 1;
  }
  return out;
}

void addRectQuad(UiMesh& mesh, float left, float bottom, float right, float top, Color32 c) {
  mesh.addQuad({{left, bottom, 0.f}, c}, {{left, top, 0.f}, c}, {{right, top, 0.f}, c},
               {{right, bottom, 0.f}, c});
}

// Lines centred in the rect, the block centred vertically; whitespace
// advances without a quad, as nothing would be drawn there.
void layoutText(UiMesh& mesh, const Text& text, Color32 c) {
  // Starting with one line keeps lines.size() - 1 from wrapping below zero for an empty text.
  std::vector<std::vector<char32_t>> lines(1);
  for (char32_t cp : decodeUtf8(text.text)) {
    if (cp == U'\n')
      lines.emplace_back();
    else if (cp != U'\r')
      lines.back().push_back(cp);
  }
  const float size = text.fontSize;
  const float advance = size * UiMeshCache::kAdvance;
  const float lineHeight = size * UiMeshCache::kLineHeight;
  // The last line adds only the font size, not a full line height. Three lines at size 20 give 20
  // + 2 * 24 = 68, with tops at 34, 10 and -14 and the lowest edge at -34.
  const float blockHeight = size + lineHeight * static_cast<float>(lines.size() - 1);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    float top = blockHeight * 0.5f - lineHeight * static_cast<float>(li);
    float x = -advance * static_cast<float>(line.size()) * 0.5f;
    for (char32_t cp : line) {
      if (cp != U' ' && cp != U'\t') {
        addRectQuad(mesh, x, top - size, x + advance, top, c);
        // Pushed only together with a quad, so glyphs[q] stays the character of quad q.
        mesh.glyphs.push_back(cp);
      }
      x += advance;
    }
  }
}

}  // namespace

Color32 toColor32(const Color& c) {
  return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void UiMesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto n = vertices_.size();
  // This check lets triangleStream index without one: vertices are only removed by clear(), which
  // drops the indices too.
  if (a >= n || b >= n || c >= n) return;
  indices_.insert(indices_.end(), {a, b, c});
}

void UiMesh::addQuad(const UiVertex& bottomLeft, const UiVertex& topLeft, const UiVertex& topRight,
                     const UiVertex& bottomRight) {
  // Read before the insert, so it is the index of the new quad's first vertex.
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), {bottomLeft, topLeft, topRight, bottomRight});
  addTriangle(base, base + 1, base + 2);
  addTriangle(base + 2, base + 3, base);
}

std::vector<UiVertex> UiMesh::triangleStream() const {
  std::vector<UiVertex> out;
  out.reserve(indices_.size());
  for (std::uint32_t i : indices_) out.push_back(vertices_[i]);
  return out;
}

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  glyphs.clear();
}

UiMesh buildGraphicMesh(const Widget& graphic) {
  UiMesh mesh;
  const Color32 c = toColor32(graphic.color);
  const float halfW = graphic.rect.size.x * 0.5f;
  const float halfH = graphic.rect.size.y * 0.5f;
  if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    layoutText(mesh, *text, c);
  } else if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    float fill = image->filled ? std::clamp(image->fillAmount, 0.f, 1.f) : 1.f;
    // The left edge stays put and the right one moves: a width of 200 at fill 0.25 spans -100 to
    // -50. A fill of zero leaves the mesh empty.
    if (fill > 0.f) addRectQuad(mesh, -halfW, -halfH, -halfW + 2.f * halfW * fill, halfH, c);
  } else {
    addRectQuad(mesh, -halfW, -halfH, halfW, halfH, c);
  }
  return mesh;
}

// Holds what a rebuild depends on. A new widget property that shapes the mesh must be added here,
// or mesh() keeps returning the old result; modifier settings come in through settingsHash().
UiMeshCache::Signature UiMeshCache::signatureOf(const Widget& graphic) {
  Signature s;
  if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    s.text = text->text;
    s.fontSize = text->fontSize;
  } else if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    s.sprite = image->sprite;
    s.fillAmount = image->fillAmount;
    s.filled = image->filled;
  }
  s.size = graphic.rect.size;
  s.color = graphic.color;
  // Kept in component order, so adding, removing, reordering or toggling a modifier changes the
  // signature.
  for (const auto& c : graphic.object().components())
    if (const auto* m = dynamic_cast<const MeshModifier*>(c.get()))
      s.modifiers.push_back({(std::uint64_t{m->slotIndex()} << 32) | m->slotGen(),
                             m->isActiveAndEnabled(), m->settingsHash()});
  return s;
}

namespace {
// Slot index in the high half, generation in the low half, so a widget reusing a slot under
// another generation gets its own entry.
std::uint64_t cacheKey(const Widget& graphic) {
  return (std::uint64_t{graphic.slotIndex()} << 32) | graphic.slotGen();
}
}  // namespace

const UiMesh* UiMeshCache::built(const Widget& graphic) const {
  auto it = entries_.find(cacheKey(graphic));
  return it == entries_.end() ? nullptr : &it->second.mesh;
}

const UiMesh& UiMeshCache::mesh(const Widget& graphic) {
  const std::uint64_t key = cacheKey(graphic);
  Signature signature = signatureOf(graphic);
  auto [it, fresh] = entries_.try_emplace(key);
  Entry& entry = it->second;
  // A new entry holds a default signature, so `fresh` is tested first; otherwise a widget matching
  // those defaults would get an empty, unbuilt mesh.
  if (!fresh && entry.signature == signature) return entry.mesh;
  // sceneLoaded tests this reference to find entries whose widget is gone.
  entry.widget = Ref<Widget>(const_cast<Widget*>(&graphic));
  const auto* text = dynamic_cast<const Text*>(&graphic);
  if (text && textLayout_) {
    // The entry may still hold the previous build, and a TextLayout expects an empty mesh.
    entry.mesh.clear();
    textLayout_(*text, entry.mesh);
  } else {
    entry.mesh = buildGraphicMesh(graphic);
  }
  // A snapshot: a modifier that adds components must not upset the walk.
  std::vector<MeshModifier*> modifiers;
  for (const auto& c : graphic.object().components())
    if (auto* m = dynamic_cast<MeshModifier*>(c.get())) modifiers.push_back(m);
  for (MeshModifier* m : modifiers) m->modifyMesh(entry.mesh);
  // Taken before the modifiers ran, so a setting that one of them changes during the run differs
  // at the next call and causes another rebuild.
  entry.signature = std::move(signature);
  ++rebuilds_;
  return entry.mesh;
}

void UiMeshCache::setTextLayout(TextLayout layout) {
  textLayout_ = std::move(layout);
  // The layout is not part of the signature, so old entries would still match. Mesh references
  // handed out earlier end here.
  entries_.clear();
}

void UiMeshCache::sceneLoaded() {
  std::erase_if(entries_, [](const auto& kv) { return !kv.second.widget; });
}

}  // namespace sniper
