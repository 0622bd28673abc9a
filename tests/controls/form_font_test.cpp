// The windows' font is installed here: the layouts the window tests pin are
// measured in it, so a machine that lacks it fails here first, with the cause.
#include "controls/form_font.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(FormFont, IsInstalledAndDrawnAtItsPixelSize) {
    const QFontInfo drawn(form_font());
    EXPECT_EQ(drawn.family().toStdString(), "DejaVu Sans")
        << "install fonts-dejavu-core (scripts/install-deps)";
    EXPECT_EQ(drawn.pixelSize(), 12);
}

}  // namespace
