#pragma once
// CommonListRows: the rows a list frame shows, as one list that the frame's view model, the
// shown list and its scroll list share. A screen builds it once per load; handing it on (a
// display change, a switch between lists already loaded, the frame's view update) copies the
// handle, never a row. The rows never change once built: a new load builds a new list, and
// every holder of the old one keeps what it was given. An empty list holds nothing on the
// heap.
//
//   frame->DisplayDataList = CommonListRows::Of(TackleListData);  // one std::any per row, once
//   frame->ChangeDisplayType(type, rowsHeld, onSelect, false);    // shares rowsHeld

#include <any>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace nerolu {

class CommonListRows {
 public:
  using Items = std::vector<std::any>;
  using const_iterator = Items::const_iterator;

  CommonListRows() noexcept = default;
  /// Takes `rows` as they are (moved in, no row copied). Implicit, so that a built vector can
  /// be handed wherever rows are taken.
  CommonListRows(Items rows)  // NOLINT(google-explicit-constructor)
      : rows_(rows.empty() ? nullptr : std::make_shared<const Items>(std::move(rows))) {}

  /// Each element of `rows` (a range of card models or of std::any) as one row, in order.
  template <class Range>
  [[nodiscard]] static CommonListRows Of(const Range& rows) {
    return Of(std::begin(rows), std::end(rows));
  }
  template <class Iterator>
  [[nodiscard]] static CommonListRows Of(Iterator first, Iterator last) {
    Items items;
    if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<Iterator>::iterator_category>)
      items.reserve(static_cast<std::size_t>(std::distance(first, last)));
    for (; first != last; ++first) items.emplace_back(*first);
    return CommonListRows(std::move(items));
  }

  [[nodiscard]] const Items& List() const noexcept { return rows_ ? *rows_ : Empty(); }
  [[nodiscard]] std::size_t size() const noexcept { return rows_ ? rows_->size() : 0; }
  [[nodiscard]] bool empty() const noexcept { return size() == 0; }
  [[nodiscard]] const_iterator begin() const noexcept { return List().begin(); }
  [[nodiscard]] const_iterator end() const noexcept { return List().end(); }
  [[nodiscard]] const std::any& operator[](std::size_t index) const { return List()[index]; }
  /// The shared list as the scroll list takes it (null when empty).
  [[nodiscard]] const std::shared_ptr<const Items>& Shared() const noexcept { return rows_; }
  /// True when both hold the same list (or both none): handing rows on kept them shared.
  [[nodiscard]] bool SharesWith(const CommonListRows& other) const noexcept { return rows_ == other.rows_; }

 private:
  static const Items& Empty() noexcept {
    static const Items empty;
    return empty;
  }

  std::shared_ptr<const Items> rows_;
};

}  // namespace nerolu
