#pragma once

// An engine test with a folder of its own for the PDFs it makes and writes.

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

class EngineFilesTest : public ::testing::Test {
protected:
    TempFolder tmp;
    PdfEngine e;
    // A PDF of `pages` made as `name` in the folder.
    QString make(const QString& name, const QList<pdf_fixtures::PagePlan>& pages) {
        const QString path = tmp.file(name);
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages));
        return path;
    }
};
