// PNG files written top row first, read back as they were given.
#include "engine/render/PngWriter.h"

#include "DecodedPng.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(PngWriter, WritesPixelsTopRowFirst) {
  // 2 x 2: red, green on the top row; blue, white below.
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  testing_support::TempFolder folder;
  std::string error;
  ASSERT_TRUE(engine::WritePng(folder / "tiny.png", 2, 2, 3, rgb, &error)) << error;
  const auto png = render_test::ReadPng(folder / "tiny.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width, 2);
  EXPECT_EQ(png->Height, 2);
  EXPECT_EQ(png->Rgb, rgb);
}

TEST(PngWriter, RefusesWithTheFileNamed) {
  testing_support::TempFolder folder;
  const auto file = folder / "missing" / "shot.png";
  std::string error;
  EXPECT_FALSE(engine::WritePng(file, 1, 1, 3, std::vector<uint8_t>{1, 2, 3}, &error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_FALSE(engine::WritePng(folder / "empty.png", 0, 0, 3, {}, &error));
}

} // namespace
