#include "controls/questions.h"
#include "shell/app.h"
#include "shell/main_menu.h"

int main(int argc, char** argv) {
    // High-resolution displays are supported by default in this toolkit.
    App app(argc, argv);
    Module1::install_message_boxes();

    main_menu window;
    if (!window.started()) return 1;
    window.show();
    return app.exec();
}
