#include <gtest/gtest.h>
#include "picture/picture_model.h"
TEST(X, Y) { tessary::PictureModel m; EXPECT_EQ(m.ScreenImage[0], 0x55); }
