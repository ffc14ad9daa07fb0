"""Reads the main window over AT-SPI, as a screen reader does, and checks what it would speak.

Run by atspi_tree_test.sh on a session bus and X display of the test's own; the argument is the
program to start, and WINDOW_CLASS in the environment its main window's class. Exit 0 when everything is spoken as it should be, 1 on a failure, 77 when the
accessibility bus cannot be reached at all.
"""
import os
import subprocess
import sys
import time

import pyatspi

APPEAR_WAIT_S = 30   # for the program to show up on the accessibility bus
CHANGE_WAIT_S = 10   # for a name to follow a new value
EXIT_WAIT_S = 10     # for the program to end after Esc
POLL_S = 0.1

# (role, name, description) of what the observer works with.
EXPECTED = [
    ("text", "Сухой, °C", "Введите температуру сухого термометра"),
    ("text", "Смоченный, °C", "Введите температуру смоченного термометра"),
    ("text", "Давление, гПа", "Введите давление"),
    ("text", "Температура воздуха, °С", "Основная исходная величина"),
    ("text", "Точка росы, °С",
     "Температура, при которой давление водяного пара соответствует насыщению над водой"),
    ("text", "Относительная влажность, %",
     "Отношение давления водяного пара к давлению насыщения над водой"),
    ("text", "Дефицит точки росы, °С", "Разность температуры и точки росы"),
    ("text", "Давление, гПа", "Определяет параметры концентрации"),
    ("check box", "Лед", "Отметьте при наличии льда на батисте"),
    ("radio button", "Вентиляция 0.8 м/с", "для станционного"),
    ("radio button", "Вентиляция 2 м/с", "для аспирационного"),
    ("push button", "Рассчитать", "Расчет"),
    ("push button", "Копировать как текст",
     "Копировать как текст Правая кнопка мыши — копировать для таблицы или группы КН-01"),
    ("push button", "О программе", "Выходные данные"),
    ("push button", "Выход", "До свидания?"),
    ("label", "Влажность, %: 100", "Относительная влажность по показаниям психрометра"),
    ("label", "Точка росы, °С: 20.0", "Точка росы по показаниям психрометра"),
]
# Roles of the controls the user acts on: each must have a name.
CONTROL_ROLES = {"text", "check box", "radio button", "push button"}
# Qt's own buttons of the tab row, which scroll the tabs when they do not fit.
QT_OWN_BUTTONS = {"Scroll Left", "Scroll Right"}

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def nodes(node):
    """The node and everything below it, as (role, name, description)."""
    found = [(node.getRoleName(), node.name, node.description)]
    for child in node:
        if child is not None:
            found.extend(nodes(child))
    return found


def find_application(name):
    deadline = time.monotonic() + APPEAR_WAIT_S
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(POLL_S)
    return None


def wait_for(application, entry):
    deadline = time.monotonic() + CHANGE_WAIT_S
    while time.monotonic() < deadline:
        if entry in nodes(application):
            return True
        time.sleep(POLL_S)
    return False


def wait_for_named(application, role, name):
    """Waits for a node of that role and name, whatever its description."""
    deadline = time.monotonic() + CHANGE_WAIT_S
    while time.monotonic() < deadline:
        if any(r == role and n == name for r, n, _ in nodes(application)):
            return True
        time.sleep(POLL_S)
    return False


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=False, capture_output=True,
                          text=True, timeout=CHANGE_WAIT_S).stdout.strip()


def main():
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:  # the bus launcher or registry could not start
        print(f"SKIP: the accessibility bus cannot be reached: {error}")
        return 77

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        application = find_application("tumanika")
        check(application is not None, "the program is on the accessibility bus")
        if application is None:
            return 1
        tree = nodes(application)
        for entry in EXPECTED:
            check(entry in tree, "spoken: %s «%s» — %s" % entry)
        for role, name, description in tree:
            if role in CONTROL_ROLES and name not in QT_OWN_BUTTONS:
                check(bool(name) and bool(description),
                      f"{role} «{name}» has a name and description")

        # The observer types the wet-bulb reading; the result's name follows its new value.
        window = xdotool("search", "--class", "^%s$" % os.environ["WINDOW_CLASS"]).split("\n")[0]
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "Tab")
        xdotool("type", "15")
        xdotool("key", "Tab")
        check(wait_for(application, ("label", "Влажность, %: 59",
                                     "Относительная влажность по показаниям психрометра")),
              "the humidity is read with its new value: «Влажность, %: 59»")

        # A refused reading, read by Enter (Tab would let the dry bulb wait for the wet bulb):
        # the balloon that says why is an alert that reads the sentence, and the field, red with
        # the previous value, is described by it.
        xdotool("key", "shift+Tab", "shift+Tab")
        xdotool("type", "75")
        xdotool("key", "Return")
        refused = "Сухой: 75.0 — вне диапазона −20…49.9 °C, оставлено 20.0"
        check(wait_for_named(application, "alert", refused), f"the alarm is told: «{refused}»")
        check(wait_for(application, ("text", "Сухой, °C", refused)),
              f"the dry bulb brought back is described by its reason: «{refused}»")
        # A wet bulb above the dry one: reset in red, the field's description says why.
        xdotool("key", "Tab")
        xdotool("type", "21")
        xdotool("key", "Tab")
        reset = "Смоченный 21.0 выше сухого 20.0: показано насыщение"
        check(wait_for(application, ("text", "Смоченный, °C", reset)),
              f"the red wet bulb is described by its reason: «{reset}»")

        xdotool("key", "Escape")
        program.wait(timeout=EXIT_WAIT_S)
        check(program.returncode == 0, f"the program ends with 0 after Esc ({program.returncode})")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print(f"{len(failures)} failed" if failures else "every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
