<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AccountSettings</name>
    <message>
        <source>Authorization</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <source>Logging in</source>
        <translation>Выполняется вход</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Выйти</translation>
    </message>
</context>
<context>
    <name>AuthButton</name>
    <message>
        <source>Logging in</source>
        <translation>Выполняется вход</translation>
    </message>
    <message>
        <source>Log In</source>
        <translation>Войти</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Панель управления</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Новости</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Очистить все</translation>
    </message>
    <message>
        <source>No new notifications</source>
        <translation>Нет новых уведомлений</translation>
    </message>
</context>
<context>
    <name>FilterButton</name>
    <message>
        <source>Show filter box</source>
        <translation>Показать поле фильтра</translation>
    </message>
    <message>
        <source>Search among the downloaded items</source>
        <translation>Поиск среди загруженных элементов</translation>
    </message>
    <message>
        <source>Hide filter box</source>
        <translation>Скрыть поле фильтра</translation>
    </message>
</context>
<context>
    <name>FilterModeButton</name>
    <message>
        <source>Filter</source>
        <extracomment>Tooltip of the button that chooses which items are shown (a verb or noun, as the desktop says it)</extracomment>
        <translation>Фильтр</translation>
    </message>
</context>
<context>
    <name>Onboarding</name>
    <message>
        <source>Finish</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>Clear</source>
        <extracomment>Tooltip of the button that empties the search field</extracomment>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>SortButton</name>
    <message>
        <source>Ascending</source>
        <translation>По возрастанию</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>По убыванию</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Сортировка</translation>
    </message>
</context>
<context>
    <name>TextFieldMenu</name>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
</context>
<context>
    <name>UserButton</name>
    <message>
        <source>Control Panel</source>
        <translation>Панель управления</translation>
    </message>
</context>
</TS>
