#pragma once

// One settings grid page on the screen over its own working copy, with the
// helpers its tests share: devices of chosen products, clicks on cells, the
// editor open on a cell and a cell's place in a grab of the grid.

#include "dialogs/SettingsGridPage.h"
#include "dialogs/SettingsGridView.h"
#include "dialogs/SettingsValueLists.h"
#include "display/DisplayFonts.h"
#include "model/AppSettings.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace davro::test {

class OnePageFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TDisplayFonts::Install(); }

    OnePageFixture() : m_lists(TSettingsValueLists::Create(TFloatSetting::GetDecJudge())) {}

    void AddDevices(std::initializer_list<int> productIds)
    {
        for (const int productId : productIds)
            m_settings->CreateDeviceInfo(*m_settings->ProductInfoList->GetProductInfo(productId));
    }

    TSettingsGridPage &MakePage(TGridPageDefinition definition, QSize size = QSize(1000, 400))
    {
        m_page = std::make_unique<TSettingsGridPage>(std::move(definition), m_settings, m_lists);
        m_page->resize(size);
        m_page->Refill();
        m_page->show();
        QApplication::processEvents();
        m_page->RemoveSelection(); // as the dialog shows its pages: no current cell
        return *m_page;
    }

    TDeviceInfo &Device(int gridRow) const
    {
        return *m_settings->Devices().at(static_cast<std::size_t>(gridRow - 1));
    }

    QModelIndex Cell(int row, int col) const { return m_page->Model().IndexOf(row, col); }
    QString CellText(int row, int col) const { return Cell(row, col).data().toString(); }

    // A left click on a data cell, as the user clicks it.
    void Click(int row, int col)
    {
        TSettingsGridView &grid = m_page->Grid();
        grid.scrollTo(Cell(row, col));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(Cell(row, col)).center());
        QApplication::processEvents();
    }

    // The editor open on a cell, or nullptr.
    template <typename Editor>
    Editor *EditorOn(int row, int col) const
    {
        return qobject_cast<Editor *>(m_page->Grid().indexWidget(Cell(row, col)));
    }

    // The cell's rectangle in the grid's own coordinates (as grab() shows it).
    QRect CellRect(int row, int col) const
    {
        TSettingsGridView &grid = m_page->Grid();
        return grid.visualRect(Cell(row, col)).translated(grid.viewport()->mapTo(&grid, QPoint(0, 0)));
    }

    std::shared_ptr<TAppSettings> m_settings = std::make_shared<TAppSettings>();
    TSettingsValueLists m_lists;
    std::unique_ptr<TSettingsGridPage> m_page;
};

} // namespace davro::test
