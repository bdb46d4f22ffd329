#include "startup_words.h"

#include "language/translation.h"

QString screen_line(const screen_size& size) {
    return translate("startup", "Ekran çözünürlüğü: %1, %2").arg(size.width).arg(size.height);
}
