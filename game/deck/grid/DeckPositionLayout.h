#pragma once
// DeckPositionLayout: the fixed 5 by 5 grid of the 16 deck positions, position 1 in the
// centre and the higher positions spiralling outward. Built at compile time; read-only.

#include <array>
#include <cstdint>
#include <span>

namespace nerolu {

class DeckPositionLayout {
 public:
  static constexpr int GridSize = 5;
  static constexpr int PositionCount = 16;

  /// Row first, column second; 0 marks a square without a deck position.
  static constexpr std::array<std::array<std::int32_t, GridSize>, GridSize> PositionByRowCol{{
      {0, 11, 16, 0, 0},
      {10, 7, 5, 0, 0},
      {15, 4, 1, 3, 14},
      {0, 0, 2, 6, 9},
      {0, 0, 13, 8, 12},
  }};

  struct RowCol {
    int row = 0;
    int col = 0;
  };

  /// The coordinates of a position; false with (0, 0) when it is not one of the 16.
  [[nodiscard]] static constexpr bool TryGetRowCol(std::int32_t position, int& row, int& col) noexcept {
    if (position < 1 || position > PositionCount) {
      row = 0;
      col = 0;
      return false;
    }
    const RowCol rc = RowColByPosition()[static_cast<std::size_t>(position)];
    row = rc.row;
    col = rc.col;
    return true;
  }

  /// The position of a square; false with 0 outside the grid or on an empty square.
  [[nodiscard]] static constexpr bool TryGetPosition(int row, int col, std::int32_t& position) noexcept {
    position = 0;
    if (row < 0 || row >= GridSize || col < 0 || col >= GridSize) return false;
    position = PositionByRowCol[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return position != 0;
  }

  /// The 16 positions in grid order: rows 0 to 4, columns 0 to 4 within a row.
  [[nodiscard]] static std::span<const std::int32_t> GetAllDefinedPositions() noexcept;

  /// A view over the non-zero squares of one row or column; enumerable any number of
  /// times. An index outside the grid gives an empty view.
  class LineView {
   public:
    class Iterator {
     public:
      using value_type = std::int32_t;
      using difference_type = std::ptrdiff_t;
      Iterator() = default;
      Iterator(bool isColumn, int line, int step) : isColumn_(isColumn), line_(line), step_(step) { Skip(); }
      [[nodiscard]] std::int32_t operator*() const noexcept { return Square(); }
      Iterator& operator++() noexcept {
        ++step_;
        Skip();
        return *this;
      }
      Iterator operator++(int) noexcept {
        Iterator old = *this;
        ++*this;
        return old;
      }
      [[nodiscard]] bool operator==(const Iterator& other) const noexcept { return step_ == other.step_; }

     private:
      [[nodiscard]] std::int32_t Square() const noexcept {
        const auto a = static_cast<std::size_t>(isColumn_ ? step_ : line_);
        const auto b = static_cast<std::size_t>(isColumn_ ? line_ : step_);
        return PositionByRowCol[a][b];
      }
      void Skip() noexcept {
        while (step_ < GridSize && Square() == 0) ++step_;
      }
      bool isColumn_ = false;
      int line_ = 0;
      int step_ = GridSize;
    };

    LineView(bool isColumn, int line) : isColumn_(isColumn), line_(line) {}
    [[nodiscard]] Iterator begin() const {
      if (line_ < 0 || line_ >= GridSize) return end();
      return Iterator(isColumn_, line_, 0);
    }
    [[nodiscard]] Iterator end() const { return Iterator(isColumn_, 0, GridSize); }

   private:
    bool isColumn_;
    int line_;
  };

  /// The positions of a column, row 0 first.
  [[nodiscard]] static LineView GetColumnPositions(int col) { return LineView(true, col); }
  /// The positions of a row, column 0 first.
  [[nodiscard]] static LineView GetRowPositions(int row) { return LineView(false, row); }

 private:
  [[nodiscard]] static constexpr std::array<RowCol, PositionCount + 1> RowColByPosition() noexcept {
    std::array<RowCol, PositionCount + 1> table{};
    for (int r = 0; r < GridSize; ++r)
      for (int c = 0; c < GridSize; ++c) {
        const auto p = PositionByRowCol[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (p != 0) table[static_cast<std::size_t>(p)] = RowCol{r, c};
      }
    return table;
  }
};

}  // namespace nerolu
