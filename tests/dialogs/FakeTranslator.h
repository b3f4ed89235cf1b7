#pragma once

// A translator for tests: translates exactly the texts it is given, each in
// its context, and installed in the application while it lives, so that
// the widgets get their language change.

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <map>
#include <utility>

namespace davro::test {

// (context, source text) -> translation.
using TranslatedTexts = std::map<std::pair<QString, QString>, QString>;

class FakeTranslator final : public QTranslator {
public:
    explicit FakeTranslator(TranslatedTexts texts) : m_texts(std::move(texts)) {}

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        const auto found = m_texts.find({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        return found == m_texts.end() ? QString() : found->second;
    }

private:
    TranslatedTexts m_texts;
};

class InstalledTranslator {
public:
    explicit InstalledTranslator(TranslatedTexts texts) : m_translator(std::move(texts))
    {
        QCoreApplication::installTranslator(&m_translator);
    }
    ~InstalledTranslator() { QCoreApplication::removeTranslator(&m_translator); }
    InstalledTranslator(const InstalledTranslator &) = delete;
    InstalledTranslator &operator=(const InstalledTranslator &) = delete;

private:
    FakeTranslator m_translator;
};

} // namespace davro::test
