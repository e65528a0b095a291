/*
 * Checks that LogCapture records a formatted warning while alive and that a later capture starts
 * without it.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

TEST(LogCapture, RecordsLinesWhileItLives) {
  {
    engine::LogCapture capture;
    engine::LogWarning("pile {} unreadable", "Wheat");
    EXPECT_TRUE(capture.Contains("pile Wheat unreadable"));
  }
  engine::LogCapture later;
  EXPECT_FALSE(later.Contains("pile Wheat"));
}
