#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>

#include "picture/picture_model.h"

namespace tessary {

// What must hold of the picture after every event. An .atr load may bring in attribute bytes
// that no palette entry holds; the cell keeps its index then, so such a byte stands alone.
class ModelChecks {
 public:
  void NoteAtrLoad(std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size() && i < loadedBytes_.size(); ++i) {
      loadedBytes_[i].set(bytes[i]);
    }
  }

  void Check(const PictureModel& model) const {
    for (int i = 0; i < kCellCount; ++i) {
      const std::uint8_t cell = model.CellMap[i];
      if (cell >= kPaletteSize) std::abort();
      const std::uint8_t attribute = model.Attributes()[i];
      if (attribute == AttributeTable[cell]) continue;
      const bool foreign = std::ranges::find(AttributeTable, attribute) == AttributeTable.end();
      if (!foreign || !loadedBytes_[i].test(attribute)) std::abort();
    }
  }

 private:
  std::array<std::bitset<256>, kCellCount> loadedBytes_;
};

}  // namespace tessary
