<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Автоматически загружать новые обновления приложения</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Отправить отзыв</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>Язык изменится после перезапуска приложения.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Закройте приложение и откройте его снова.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Выйти сейчас</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Папка для сохранения</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Сохранять в</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Устанавливать бета-версии</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Бета-версии могут быть менее стабильны, чем официальные, но дают доступ к новым функциям до их выпуска. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Сообщайте об ошибках и других проблемах — ваши отзывы помогают улучшать приложение.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>Сжатие с потерями уменьшает размер сильнее, чем сжатие без потерь, но может ухудшить качество изображения.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>Качество %1</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Включить сжатие с потерями</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Вы действительно хотите выйти?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Некоторые сжатия ещё не завершены.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Сжать изображения</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Вставить изображения</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Убрать все</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Проверить обновления</translation>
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
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Справочный центр</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Отзыв</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Ничего не найдено</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Нажмите «Сжать» или перетащите сюда файлы изображений — сжатие начнётся сразу.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Сжать</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Не удаётся открыть папку</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Не удаётся открыть файл</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Не удаётся открыть веб-страницу</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>На этом компьютере нет программы, которая может это открыть. Вы можете открыть это вручную:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>MediaItem</name>
    <message>
        <source>Are you sure that you want to permanently remove this file?</source>
        <translation>Удалить этот файл безвозвратно?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Это действие нельзя отменить.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Показать сравнение</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Показать в Finder</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Показать в папке</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Ещё</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Сравнить с оригиналом</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Показать результат</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Показать оригинал</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Сжать изображение</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Удалить файл</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Убрать все</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Убрать все элементы из списка?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Также можно безвозвратно удалить файлы.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Убрать</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Удалить файлы</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Сжать изображение</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Убрать все</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Эти параметры применяются, если на панели инструментов в разделе «Оптимизация» выбрано «Авто». </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Выберите одну из предустановок ниже или измените параметры вручную.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Доступно только сжатие с потерями</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>По размеру</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Оригинал</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Разделённый вид</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Вид с ползунком</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Рядом</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Полноэкранный режим</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Включить прокси</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Как у исходного</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Без потерь</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Размер файла</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Скоро</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>К сожалению, %1 пока не поддерживается, но поддержка появится в будущем.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Автооптимизация</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Тип прокси</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Хост</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Поддерживаемые входные форматы: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Поддерживаемые выходные форматы: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Нет доступа к исходному файлу</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Нет доступа к итоговому файлу</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>Преобразование изображения в PDF не поддерживается</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>Преобразование PDF в изображение не поддерживается</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Неподдерживаемый входной формат</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Нет доступа к папке для сохранения. Проверьте настройки</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Невозможно сжать до выбранного размера</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Формат не поддерживает сжатие без потерь</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Формат не поддерживает сжатие до размера файла</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Файл слишком велик для сжатия</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>Сэкономлено %n % места</numerusform>
            <numerusform>Сэкономлено %n % места</numerusform>
            <numerusform>Сэкономлено %n % места</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>сжатие</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Результат неоптимален. Попробуйте другие параметры сжатия</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Сжать</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>Оптимизация</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Размер в</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Слабое</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Сильное</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Вручную</translation>
    </message>
</context>
</TS>
