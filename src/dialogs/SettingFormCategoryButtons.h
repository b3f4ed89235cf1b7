#pragma once

// The category column of the settings dialog: categories with a coloured
// header each, which collapse and expand, and under each header its items,
// buttons 40 pixels high over the full width. Clicking an item selects it
// and reports its page. The first category never stays collapsed: whenever
// any category is collapsed, the first one is expanded again.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace davro {

class TSettingFormCategoryButtons : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 225;
    static constexpr int kButtonHeight = 40;

    explicit TSettingFormCategoryButtons(QWidget *parent = nullptr);

    // Adds a category, expanded; returns its index.
    int AddCategory(const QString &caption, const QColor &headerColor);
    // Adds an item to a category that shows the given page when clicked.
    void AddItem(int category, const QString &caption, int page);

    int CategoryCount() const { return static_cast<int>(m_categories.size()); }
    bool IsExpanded(int category) const;
    void SetExpanded(int category, bool expanded);

    void SetCategoryCaption(int category, const QString &caption);
    void SetItemCaption(int page, const QString &caption);

    // Marks the item of a page as the selected one (no report).
    void SelectItem(int page);
    int SelectedPage() const;

    QToolButton *CategoryHeader(int category) const;
    QPushButton *ItemButton(int page) const;

    // Filled by the owner: an item was clicked.
    std::function<void(int page)> ItemClicked;

private:
    struct TCategory {
        QToolButton *Header;
        QWidget *Items;
        QVBoxLayout *ItemLayout;
    };

    void CategoryToggled(int category, bool expanded);
    // A category was collapsed: the first one is expanded again.
    void SettingFormCategoryButtonsCategoryCollapase();

    std::vector<TCategory> m_categories;
    QVBoxLayout *m_layout;
    QButtonGroup *m_group;
};

} // namespace davro
