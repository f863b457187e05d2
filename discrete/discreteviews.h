#pragma once
// Small views of discrete mathematics that the menus reach directly: the
// prime list ("primfaktliste", mode 65), the permutation list ("Genperm",
// mode 74) and the picture viewer ("Grafik zeigen", mode 46).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "shell/area.h"

namespace zw {

class PrimeListView final : public shell::Area {
 public:
  void registerWith(shell::AreaRegistrar& r) override;

 private:
  void show(shell::TAW& w);
  void paint(shell::TAW& w, shell::PageWriter& page);
  std::vector<std::uint32_t> primes_;
};

class PermutationList final : public shell::Area {
 public:
  void registerWith(shell::AreaRegistrar& r) override;

 private:
  void show(shell::TAW& w);
  void paint(shell::TAW& w, shell::PageWriter& page);
  std::int32_t degree_ = 3;
  std::vector<std::vector<int>> list_;
};

class PictureView final : public shell::Area {
 public:
  void registerWith(shell::AreaRegistrar& r) override;

 private:
  void show(shell::TAW& w);
  void paint(shell::TAW& w, shell::PageWriter& page);
  std::string name_;
  platform::Bitmap bitmap_;
  platform::Bitmap shown_;  // scaled to the last page size
  int shownForWidth_ = 0, shownForHeight_ = 0;
};

}  // namespace zw
