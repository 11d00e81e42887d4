// The full-screen movie's local copy: written once from the byte asset (checked with cmp),
// kept while it holds the asset's bytes, replaced by a changed asset of the same length
// or after being cut short, never left half-written; the path also when the load failed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/presentation/asset/AddressableController.h"
#include "game/ui/cutscene/movie/FullScreenMovieFile.h"
#include "platform/assets/AssetStore.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

constexpr const char* kShopMovie = "Assets/Project/Runtime/Asset/Remote/Movies/Shop/ShopPromotion.bytes";

std::string MovieFileBytes(char seed, std::size_t size = 3'000'000) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i * 31 + i / 977));
  return bytes;
}

class FullScreenMovieFileTest : public ::testing::Test {
 protected:
  FullScreenMovieFileTest() {
    std::filesystem::create_directories(folder.path() / "root");
    std::filesystem::create_directories(folder.path() / "data");
    plat::Application::set_persistentDataPath((folder.path() / "data").string());
  }
  void PutAsset(const std::string& bytes) {
    const auto path = folder.path() / "root" / kShopMovie;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    asset = bytes;
  }
  // cmp's verdict on the copy against the asset's bytes.
  bool CopyMatchesAsset() const {
    const std::string command = "cmp -s '" + (folder.path() / "root" / kShopMovie).string() + "' '" +
                                FullScreenMovieFile::LocalPathOf(kShopMovie).string() + "'";
    return std::system(command.c_str()) == 0;
  }
  std::string Prepare(const char* address = kShopMovie) {
    auto prepare = FullScreenMovieFile::PrepareAsync(address, {});
    return engine.RunUntilComplete(prepare);
  }

  test_support::TemporaryFolder folder;
  plat::Engine engine;
  plat::AssetStore store{plat::AssetStoreSettings{folder.path() / "root", folder.path() / "cache", nullptr}};
  std::string asset;
};

TEST_F(FullScreenMovieFileTest, CopiesOnceAndReplacesACopyThatDiffers) {
  const std::size_t handles = kiv::AddressableController::HandleAssetCache().size();
  PutAsset(MovieFileBytes('a'));
  const std::filesystem::path local = FullScreenMovieFile::LocalPathOf(kShopMovie);
  EXPECT_EQ(local, folder.path() / "data" / "ShopPromotion");
  EXPECT_EQ(Prepare(), local.string());
  EXPECT_TRUE(CopyMatchesAsset());

  // A second preparation leaves the copy as it is.
  std::filesystem::last_write_time(local, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const auto written = std::filesystem::last_write_time(local);
  Prepare();
  EXPECT_EQ(std::filesystem::last_write_time(local), written);

  // Another movie of the same length under the same name, and a copy cut short, are replaced.
  PutAsset(MovieFileBytes('b'));
  ASSERT_EQ(std::filesystem::file_size(local), asset.size());
  Prepare();
  EXPECT_TRUE(CopyMatchesAsset());
  std::filesystem::resize_file(local, 1000);
  Prepare();
  EXPECT_TRUE(CopyMatchesAsset());
  std::filesystem::path partial = local;
  partial += ".partial";
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_EQ(kiv::AddressableController::HandleAssetCache().size(), handles) << "every load's handle went back";
}

TEST_F(FullScreenMovieFileTest, AFailedLoadStillGivesThePathAndACancelledCopyLeavesNothing) {
  const std::size_t handles = kiv::AddressableController::HandleAssetCache().size();
  const char* missing = "Assets/Project/Runtime/Asset/Remote/Movies/Shop/Missing.bytes";
  EXPECT_EQ(Prepare(missing), FullScreenMovieFile::LocalPathOf(missing).string());
  EXPECT_FALSE(std::filesystem::exists(FullScreenMovieFile::LocalPathOf(missing)));

  PutAsset(MovieFileBytes('c'));
  plat::CancellationTokenSource cancel;
  auto prepare = FullScreenMovieFile::PrepareAsync(kShopMovie, cancel.Token());
  cancel.Cancel();
  engine.RunUntil([&] { return prepare.IsCompleted(); });
  EXPECT_TRUE(prepare.IsCanceled());
  EXPECT_FALSE(std::filesystem::exists(FullScreenMovieFile::LocalPathOf(kShopMovie)));
  std::filesystem::path partial = FullScreenMovieFile::LocalPathOf(kShopMovie);
  partial += ".partial";
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_EQ(kiv::AddressableController::HandleAssetCache().size(), handles);
}

}  // namespace
}  // namespace nerolu
