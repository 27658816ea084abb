// TextGradient: recolours the mesh of the UI graphic on its object (a text
// or any other graphic) with a two-colour ramp, bottom to top or left to
// right, each time the UI rebuilds that mesh. The ramp's extent comes from
// the drawn triangles; every vertex of the mesh takes its colour from it,
// replacing the graphic's own colour.
#pragma once

#include <cstddef>

#include "platform/ui/UiMesh.h"

namespace sniper {

class TextGradient : public MeshModifier {
 public:
  enum class Type { Vertical = 0, Horizontal = 1 };

  Type GradientType = Type::Vertical;
  // Shift of the ramp in fractions of the graphic's extent; positive moves
  // it towards EndColor.
  float Offset = 0.f;
  Color32 StartColor{255, 255, 255, 255};  // top, or right edge
  Color32 EndColor{0, 0, 0, 255};          // bottom, or left edge

  void modifyMesh(UiMesh& mesh) override;
  std::size_t settingsHash() const override;
};

}  // namespace sniper
