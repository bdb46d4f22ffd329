#include "translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

// Outside any namespace, as Qt asks: the resources of a static library are
// linked in only when something names them.
static void add_translation_resources() { Q_INIT_RESOURCE(translations); }

namespace {

struct program_translation {
    language spoken = language::turkish;
    std::unique_ptr<QTranslator> translator;  // none for Turkish
    const QCoreApplication* installed_in = nullptr;
};

thread_local bool as_written = false;

program_translation& current() {
    static program_translation translation;
    return translation;
}

std::unique_ptr<QTranslator> translator_for(language spoken) {
    if (spoken == language::turkish) return nullptr;
    add_translation_resources();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/translations/vorn_en.qm"))) return nullptr;
    return translator;
}

}  // namespace

void use_language(language spoken) {
    program_translation& translation = current();
    QCoreApplication* application = QCoreApplication::instance();
    if (spoken == translation.spoken && translation.installed_in == application) return;
    if (application != nullptr && translation.installed_in == application && translation.translator) {
        QCoreApplication::removeTranslator(translation.translator.get());
    }
    if (spoken != translation.spoken) {
        translation.translator = translator_for(spoken);
        translation.spoken = spoken;
    }
    translation.installed_in = application;
    if (application != nullptr && translation.translator) QCoreApplication::installTranslator(translation.translator.get());
}

language language_in_use() { return current().spoken; }

QString translate(const char* context, const char* source_text, const char* disambiguation, int n) {
    if (as_written) {
        QString text = QString::fromUtf8(source_text);
        if (n >= 0) text.replace(QLatin1String("%n"), QString::number(n));
        return text;
    }
    if (QCoreApplication::instance() != nullptr) return QCoreApplication::translate(context, source_text, disambiguation, n);
    const QTranslator* translator = current().translator.get();
    QString text = translator != nullptr ? translator->translate(context, source_text, disambiguation, n) : QString();
    if (text.isNull()) text = QString::fromUtf8(source_text);
    if (n >= 0) text.replace(QLatin1String("%n"), QString::number(n));
    return text;
}

texts_as_written::texts_as_written() : before_(as_written) { as_written = true; }

texts_as_written::~texts_as_written() { as_written = before_; }
