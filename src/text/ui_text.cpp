/*
 * Holds the interface texts and calendar conventions of seven languages as compile-time records,
 * chooses one of them, and converts UTF-8 to UTF-16. choose_language turns a stored code or the
 * display's language id into an index into records; pick_language_with_display keeps that index in
 * current_index, and the current_ functions read through it. Until a language is picked they
 * answer in English, index 0. The build checks that no entry is empty, so readers need no fallback
 * for missing translations. The converter at the end is independent of the chosen language and
 * accepts broken input.
 */
#include "text/ui_text.h"

namespace {

// One record per language, each entry after its number in TextId order.
// clang-format off

constexpr UiText english{.texts = {{
    /*  0 */ "Jan",
    /*  1 */ "Feb",
    /*  2 */ "Mar",
    /*  3 */ "Apr",
    /*  4 */ "May",
    /*  5 */ "Jun",
    /*  6 */ "Jul",
    /*  7 */ "Aug",
    /*  8 */ "Sep",
    /*  9 */ "Oct",
    /* 10 */ "Nov",
    /* 11 */ "Dec",
    /* 12 */ "Mon",
    /* 13 */ "Tue",
    /* 14 */ "Wed",
    /* 15 */ "Thu",
    /* 16 */ "Fri",
    /* 17 */ "Sat",
    /* 18 */ "Sun",
    /* 19 */ "No color",
    /* 20 */ "Red",
    /* 21 */ "Yellow",
    /* 22 */ "Green",
    /* 23 */ "Purple",
    /* 24 */ "Auto",
    /* 25 */ "List on the left",
    /* 26 */ "List on top",
    /* 27 */ "Dark",
    /* 28 */ "Blue",
    /* 29 */ "Light",
    /* 30 */ "en",
    /* 31 */ "English",
    /* 32 */ "en-US",
    /* 33 */ "{m} {d}",
    /* 34 */ "{m} {d} – {e}",
    /* 35 */ "{r}, {y}",
    /* 36 */ "Planner",
    /* 37 */ "Tasks",
    /* 38 */ "Today",
    /* 39 */ "+ add",
    /* 40 */ "{n} more ↓",
    /* 41 */ "↑ to top",
    /* 42 */ "Could not save!",
    /* 43 */ "Edit",
    /* 44 */ "Delete",
    /* 45 */ "Run at startup",
    /* 46 */ "Background opacity",
    /* 47 */ "Language",
    /* 48 */ "Pin to desktop",
    /* 49 */ "Unpin: use as a separate window",
    /* 50 */ "Lock",
    /* 51 */ "Lock: ignore clicks",
    /* 52 */ "Unlock",
    /* 53 */ "Exit",
    /* 54 */ "Task list",
    /* 55 */ "Calendar",
    /* 56 */ "Could not turn on startup.",
    /* 57 */ "Could not read the task file. The app was closed to keep it intact.",
    /* 58 */ "The task file was damaged. The previous saved version was loaded; the damaged file was kept next to it (.corrupt).",
    /* 59 */ "The task file and its backup are damaged. A new list was started; the damaged file was kept next to it (.corrupt).",
    /* 60 */ "Settings",
    /* 61 */ "Layout",
    /* 62 */ "Theme",
    /* 63 */ "Color",
    /* 64 */ "Segoe UI",
    /* 65 */ "Prompt",
    /* 66 */ "Copy prompt",
    /* 67 */ "Copied",
    /* 68 */ "Esc: save and close",
    /* 69 */ "New task",
    /* 70 */ "Enter: to the list   ·   Ctrl + Enter: today",
    /* 71 */ "Quick add",
    /* 72 */ "Off",
    /* 73 */ "{a} is already used by another program.\nQuick add now: {b}.",
    /* 74 */ "Your tasks, always in sight",
    /* 75 */ "Install",
    /* 76 */ "Update",
    /* 77 */ "Start with Windows",
    /* 78 */ "Desktop shortcut",
    /* 79 */ "No account, works offline · version",
    /* 80 */ "Uninstall Tavolin?\n\nYour tasks stay on this computer and will be back if you reinstall.",
    /* 81 */ "The app is disabled. Please delete this file manually:",
    /* 82 */ "The app has been removed.",
}}, .primary_language = 0x09, .week_starts_sunday = 1, .year_of_first_day = 0};

// Entries are known by position alone: "mar" is both March (entry 2) and Tuesday (entry 13), so a
// text cannot be traced back to its id. The braces in a pattern are filled by name, which lets
// each language order them freely: for the days 3 to 9 of March, entry 34 reads "3 – 9 mar" here
// and "Mar 3 – 9" in English.
constexpr UiText spanish{.texts = {{
    /*  0 */ "ene",
    /*  1 */ "feb",
    /*  2 */ "mar",
    /*  3 */ "abr",
    /*  4 */ "may",
    /*  5 */ "jun",
    /*  6 */ "jul",
    /*  7 */ "ago",
    /*  8 */ "sept",
    /*  9 */ "oct",
    /* 10 */ "nov",
    /* 11 */ "dic",
    /* 12 */ "lun",
    /* 13 */ "mar",
    /* 14 */ "mié",
    /* 15 */ "jue",
    /* 16 */ "vie",
    /* 17 */ "sáb",
    /* 18 */ "dom",
    /* 19 */ "Sin color",
    /* 20 */ "Rojo",
    /* 21 */ "Amarillo",
    /* 22 */ "Verde",
    /* 23 */ "Morado",
    /* 24 */ "Automático",
    /* 25 */ "Lista a la izquierda",
    /* 26 */ "Lista arriba",
    /* 27 */ "Oscuro",
    /* 28 */ "Azul",
    /* 29 */ "Claro",
    /* 30 */ "es",
    /* 31 */ "Español",
    /* 32 */ "es-ES",
    /* 33 */ "{d} {m}",
    /* 34 */ "{d} – {e} {m}",
    /* 35 */ "{r} {y}",
    /* 36 */ "Planificador",
    /* 37 */ "Tareas",
    /* 38 */ "Hoy",
    /* 39 */ "+ añadir",
    /* 40 */ "{n} más ↓",
    /* 41 */ "↑ al principio",
    /* 42 */ "¡No se pudo guardar!",
    /* 43 */ "Editar",
    /* 44 */ "Eliminar",
    /* 45 */ "Ejecutar al iniciar",
    /* 46 */ "Opacidad del fondo",
    /* 47 */ "Idioma (Language)",
    /* 48 */ "Anclar al escritorio",
    /* 49 */ "Desanclar: usar como ventana independiente",
    /* 50 */ "Bloquear",
    /* 51 */ "Bloquear: ignorar clics",
    /* 52 */ "Desbloquear",
    /* 53 */ "Salir",
    /* 54 */ "Lista de tareas",
    /* 55 */ "Calendario",
    /* 56 */ "No se pudo activar el inicio automático.",
    /* 57 */ "No se pudo leer el archivo de tareas. La aplicación se cerró para mantenerlo intacto.",
    /* 58 */ "El archivo de tareas estaba dañado. Se cargó la versión guardada anterior; el archivo dañado se conservó en la misma carpeta (.corrupt).",
    /* 59 */ "El archivo de tareas y su copia de seguridad están dañados. Se empezó una lista nueva; el archivo dañado se conservó en la misma carpeta (.corrupt).",
    /* 60 */ "Configuración",
    /* 61 */ "Diseño",
    /* 62 */ "Tema",
    /* 63 */ "Color",
    /* 64 */ "Segoe UI",
    /* 65 */ "Prompt",
    /* 66 */ "Copiar prompt",
    /* 67 */ "Copiado",
    /* 68 */ "Esc: guardar y cerrar",
    /* 69 */ "Nueva tarea",
    /* 70 */ "Enter: a la lista   ·   Ctrl + Enter: hoy",
    /* 71 */ "Añadir rápido",
    /* 72 */ "Desactivado",
    /* 73 */ "{a} ya lo usa otro programa.\nAñadir rápido ahora: {b}.",
    /* 74 */ "Tus tareas, siempre a la vista",
    /* 75 */ "Instalar",
    /* 76 */ "Actualizar",
    /* 77 */ "Iniciar con Windows",
    /* 78 */ "Acceso directo en el escritorio",
    /* 79 */ "Sin cuenta, funciona sin conexión · versión",
    /* 80 */ "¿Desinstalar Tavolin?\n\nTus tareas se quedan en este equipo y volverán si lo reinstalas.",
    /* 81 */ "La aplicación está desactivada. Elimina este archivo manualmente:",
    /* 82 */ "La aplicación se ha eliminado.",
}}, .primary_language = 0x0A, .week_starts_sunday = 0, .year_of_first_day = 0};

// The texts are Brazilian, but the primary language number covers every Portuguese region: 0x0416
// (Brazil) and 0x0816 (Portugal) both reduce to 0x16. A display set to either one therefore gets
// this record when no stored code decides. A separate record for Portugal with the same number
// would not be found by the display's language.
constexpr UiText portuguese{.texts = {{
    /*  0 */ "jan",
    /*  1 */ "fev",
    /*  2 */ "mar",
    /*  3 */ "abr",
    /*  4 */ "mai",
    /*  5 */ "jun",
    /*  6 */ "jul",
    /*  7 */ "ago",
    /*  8 */ "set",
    /*  9 */ "out",
    /* 10 */ "nov",
    /* 11 */ "dez",
    /* 12 */ "seg",
    /* 13 */ "ter",
    /* 14 */ "qua",
    /* 15 */ "qui",
    /* 16 */ "sex",
    /* 17 */ "sáb",
    /* 18 */ "dom",
    /* 19 */ "Sem cor",
    /* 20 */ "Vermelho",
    /* 21 */ "Amarelo",
    /* 22 */ "Verde",
    /* 23 */ "Roxo",
    /* 24 */ "Automático",
    /* 25 */ "Lista à esquerda",
    /* 26 */ "Lista em cima",
    /* 27 */ "Escuro",
    /* 28 */ "Azul",
    /* 29 */ "Claro",
    /* 30 */ "pt",
    /* 31 */ "Português (Brasil)",
    /* 32 */ "pt-BR",
    /* 33 */ "{d} {m}",
    /* 34 */ "{d} – {e} {m}",
    /* 35 */ "{r} {y}",
    /* 36 */ "Planejador",
    /* 37 */ "Tarefas",
    /* 38 */ "Hoje",
    /* 39 */ "+ adicionar",
    /* 40 */ "mais {n} ↓",
    /* 41 */ "↑ ao topo",
    /* 42 */ "Não foi possível salvar!",
    /* 43 */ "Editar",
    /* 44 */ "Excluir",
    /* 45 */ "Executar ao iniciar",
    /* 46 */ "Opacidade do fundo",
    /* 47 */ "Idioma (Language)",
    /* 48 */ "Fixar na área de trabalho",
    /* 49 */ "Desafixar: usar como janela separada",
    /* 50 */ "Bloquear",
    /* 51 */ "Bloquear: ignorar cliques",
    /* 52 */ "Desbloquear",
    /* 53 */ "Sair",
    /* 54 */ "Lista de tarefas",
    /* 55 */ "Calendário",
    /* 56 */ "Não foi possível ativar a inicialização automática.",
    /* 57 */ "Não foi possível ler o arquivo de tarefas. O app foi fechado para mantê-lo intacto.",
    /* 58 */ "O arquivo de tarefas estava danificado. A versão salva anterior foi carregada; o arquivo danificado foi mantido na mesma pasta (.corrupt).",
    /* 59 */ "O arquivo de tarefas e o backup dele estão danificados. Uma nova lista foi iniciada; o arquivo danificado foi mantido na mesma pasta (.corrupt).",
    /* 60 */ "Configurações",
    /* 61 */ "Layout",
    /* 62 */ "Tema",
    /* 63 */ "Cor",
    /* 64 */ "Segoe UI",
    /* 65 */ "Prompt",
    /* 66 */ "Copiar prompt",
    /* 67 */ "Copiado",
    /* 68 */ "Esc: salvar e fechar",
    /* 69 */ "Nova tarefa",
    /* 70 */ "Enter: para a lista   ·   Ctrl + Enter: hoje",
    /* 71 */ "Adição rápida",
    /* 72 */ "Desativado",
    /* 73 */ "{a} já está sendo usado por outro programa.\nAdição rápida agora: {b}.",
    /* 74 */ "Suas tarefas, sempre à vista",
    /* 75 */ "Instalar",
    /* 76 */ "Atualizar",
    /* 77 */ "Iniciar com o Windows",
    /* 78 */ "Atalho na área de trabalho",
    /* 79 */ "Sem conta, funciona offline · versão",
    /* 80 */ "Desinstalar o Tavolin?\n\nSuas tarefas ficam neste computador e voltarão se você reinstalar.",
    /* 81 */ "O app está desativado. Exclua este arquivo manualmente:",
    /* 82 */ "O app foi removido.",
}}, .primary_language = 0x16, .week_starts_sunday = 1, .year_of_first_day = 0};

// The full stop after a day belongs to the patterns, the one after a month to the month's own
// entry, because März, Mai, Juni and Juli are written out and take none. So entry 33 gives "3.
// Jan." but "3. März"; a stop added after {m} in the pattern would double the first and spoil the
// second.
constexpr UiText german{.texts = {{
    /*  0 */ "Jan.",
    /*  1 */ "Feb.",
    /*  2 */ "März",
    /*  3 */ "Apr.",
    /*  4 */ "Mai",
    /*  5 */ "Juni",
    /*  6 */ "Juli",
    /*  7 */ "Aug.",
    /*  8 */ "Sept.",
    /*  9 */ "Okt.",
    /* 10 */ "Nov.",
    /* 11 */ "Dez.",
    /* 12 */ "Mo",
    /* 13 */ "Di",
    /* 14 */ "Mi",
    /* 15 */ "Do",
    /* 16 */ "Fr",
    /* 17 */ "Sa",
    /* 18 */ "So",
    /* 19 */ "Keine Farbe",
    /* 20 */ "Rot",
    /* 21 */ "Gelb",
    /* 22 */ "Grün",
    /* 23 */ "Lila",
    /* 24 */ "Automatisch",
    /* 25 */ "Liste links",
    /* 26 */ "Liste oben",
    /* 27 */ "Dunkel",
    /* 28 */ "Blau",
    /* 29 */ "Hell",
    /* 30 */ "de",
    /* 31 */ "Deutsch",
    /* 32 */ "de-DE",
    /* 33 */ "{d}. {m}",
    /* 34 */ "{d}. – {e}. {m}",
    /* 35 */ "{r} {y}",
    /* 36 */ "Planer",
    /* 37 */ "Aufgaben",
    /* 38 */ "Heute",
    /* 39 */ "+ hinzufügen",
    /* 40 */ "{n} weitere ↓",
    /* 41 */ "↑ nach oben",
    /* 42 */ "Speichern fehlgeschlagen!",
    /* 43 */ "Bearbeiten",
    /* 44 */ "Löschen",
    /* 45 */ "Beim Systemstart ausführen",
    /* 46 */ "Deckkraft des Hintergrunds",
    /* 47 */ "Sprache (Language)",
    /* 48 */ "An den Desktop heften",
    /* 49 */ "Lösen: als eigenes Fenster verwenden",
    /* 50 */ "Sperren",
    /* 51 */ "Sperren: Klicks ignorieren",
    /* 52 */ "Entsperren",
    /* 53 */ "Beenden",
    /* 54 */ "Aufgabenliste",
    /* 55 */ "Kalender",
    /* 56 */ "Der Autostart konnte nicht eingeschaltet werden.",
    /* 57 */ "Die Aufgabendatei konnte nicht gelesen werden. Die App wurde geschlossen, damit die Datei unversehrt bleibt.",
    /* 58 */ "Die Aufgabendatei war beschädigt. Die zuletzt gespeicherte Version wurde geladen; die beschädigte Datei liegt daneben (.corrupt).",
    /* 59 */ "Die Aufgabendatei und ihre Sicherung sind beschädigt. Eine neue Liste wurde begonnen; die beschädigte Datei liegt daneben (.corrupt).",
    /* 60 */ "Einstellungen",
    /* 61 */ "Layout",
    /* 62 */ "Design",
    /* 63 */ "Farbe",
    /* 64 */ "Segoe UI",
    /* 65 */ "Prompt",
    /* 66 */ "Prompt kopieren",
    /* 67 */ "Kopiert",
    /* 68 */ "Esc: speichern und schließen",
    /* 69 */ "Neue Aufgabe",
    /* 70 */ "Enter: in die Liste   ·   Strg + Enter: heute",
    /* 71 */ "Schnell hinzufügen",
    /* 72 */ "Aus",
    /* 73 */ "{a} wird bereits von einem anderen Programm verwendet.\nSchnell hinzufügen jetzt: {b}.",
    /* 74 */ "Deine Aufgaben, immer im Blick",
    /* 75 */ "Installieren",
    /* 76 */ "Aktualisieren",
    /* 77 */ "Mit Windows starten",
    /* 78 */ "Verknüpfung auf dem Desktop",
    /* 79 */ "Kein Konto, funktioniert offline · Version",
    /* 80 */ "Tavolin deinstallieren?\n\nDeine Aufgaben bleiben auf diesem Computer und sind nach einer Neuinstallation wieder da.",
    /* 81 */ "Die App ist deaktiviert. Bitte lösche diese Datei von Hand:",
    /* 82 */ "Die App wurde entfernt.",
}}, .primary_language = 0x07, .week_starts_sunday = 0, .year_of_first_day = 0};

// French puts a no-break space (U+00A0) before ":", "!", "?" and ";".
constexpr UiText french{.texts = {{
    /*  0 */ "janv.",
    /*  1 */ "févr.",
    /*  2 */ "mars",
    /*  3 */ "avr.",
    /*  4 */ "mai",
    /*  5 */ "juin",
    /*  6 */ "juil.",
    /*  7 */ "août",
    /*  8 */ "sept.",
    /*  9 */ "oct.",
    /* 10 */ "nov.",
    /* 11 */ "déc.",
    /* 12 */ "lun.",
    /* 13 */ "mar.",
    /* 14 */ "mer.",
    /* 15 */ "jeu.",
    /* 16 */ "ven.",
    /* 17 */ "sam.",
    /* 18 */ "dim.",
    /* 19 */ "Sans couleur",
    /* 20 */ "Rouge",
    /* 21 */ "Jaune",
    /* 22 */ "Vert",
    /* 23 */ "Violet",
    /* 24 */ "Automatique",
    /* 25 */ "Liste à gauche",
    /* 26 */ "Liste en haut",
    /* 27 */ "Sombre",
    /* 28 */ "Bleu",
    /* 29 */ "Clair",
    /* 30 */ "fr",
    /* 31 */ "Français",
    /* 32 */ "fr-FR",
    /* 33 */ "{d} {m}",
    /* 34 */ "{d} – {e} {m}",
    /* 35 */ "{r} {y}",
    /* 36 */ "Agenda",
    /* 37 */ "Tâches",
    /* 38 */ "Aujourd’hui",
    /* 39 */ "+ ajouter",
    /* 40 */ "{n} de plus ↓",
    /* 41 */ "↑ retour en haut",
    /* 42 */ "Échec de l’enregistrement !",
    /* 43 */ "Modifier",
    /* 44 */ "Supprimer",
    /* 45 */ "Lancer au démarrage",
    /* 46 */ "Opacité de l’arrière-plan",
    /* 47 */ "Langue (Language)",
    /* 48 */ "Épingler au bureau",
    /* 49 */ "Détacher : utiliser comme fenêtre séparée",
    /* 50 */ "Verrouiller",
    /* 51 */ "Verrouiller : ignorer les clics",
    /* 52 */ "Déverrouiller",
    /* 53 */ "Quitter",
    /* 54 */ "Liste des tâches",
    /* 55 */ "Calendrier",
    /* 56 */ "Impossible d’activer le lancement au démarrage.",
    /* 57 */ "Impossible de lire le fichier des tâches. L’application a été fermée pour le garder intact.",
    /* 58 */ "Le fichier des tâches était endommagé. La dernière version enregistrée a été chargée ; le fichier endommagé a été conservé à côté (.corrupt).",
    /* 59 */ "Le fichier des tâches et sa sauvegarde sont endommagés. Une nouvelle liste a été commencée ; le fichier endommagé a été conservé à côté (.corrupt).",
    /* 60 */ "Paramètres",
    /* 61 */ "Disposition",
    /* 62 */ "Thème",
    /* 63 */ "Couleur",
    /* 64 */ "Segoe UI",
    /* 65 */ "Prompt",
    /* 66 */ "Copier le prompt",
    /* 67 */ "Copié",
    /* 68 */ "Échap : enregistrer et fermer",
    /* 69 */ "Nouvelle tâche",
    /* 70 */ "Entrée : dans la liste   ·   Ctrl + Entrée : aujourd’hui",
    /* 71 */ "Ajout rapide",
    /* 72 */ "Désactivé",
    /* 73 */ "{a} est déjà utilisé par un autre programme.\nAjout rapide désormais : {b}.",
    /* 74 */ "Vos tâches, toujours sous les yeux",
    /* 75 */ "Installer",
    /* 76 */ "Mettre à jour",
    /* 77 */ "Démarrer avec Windows",
    /* 78 */ "Raccourci sur le bureau",
    /* 79 */ "Sans compte, fonctionne hors ligne · version",
    /* 80 */ "Désinstaller Tavolin ?\n\nVos tâches restent sur cet ordinateur et reviendront si vous le réinstallez.",
    /* 81 */ "L’application est désactivée. Veuillez supprimer ce fichier manuellement :",
    /* 82 */ "L’application a été supprimée.",
}}, .primary_language = 0x0C, .week_starts_sunday = 0, .year_of_first_day = 0};

// The months are bare numbers because the patterns add the character for month themselves: March 5
// becomes "3月5日" from entry 33. Entry 12 is the same character, but there it stands for Monday.
// Entry 35 puts the year in front of the range, unlike the European records. Entry 64 is a font
// name, not a text to translate; it names a font with Japanese glyphs.
constexpr UiText japanese{.texts = {{
    /*  0 */ "1",
    /*  1 */ "2",
    /*  2 */ "3",
    /*  3 */ "4",
    /*  4 */ "5",
    /*  5 */ "6",
    /*  6 */ "7",
    /*  7 */ "8",
    /*  8 */ "9",
    /*  9 */ "10",
    /* 10 */ "11",
    /* 11 */ "12",
    /* 12 */ "月",
    /* 13 */ "火",
    /* 14 */ "水",
    /* 15 */ "木",
    /* 16 */ "金",
    /* 17 */ "土",
    /* 18 */ "日",
    /* 19 */ "色なし",
    /* 20 */ "赤",
    /* 21 */ "黄色",
    /* 22 */ "緑",
    /* 23 */ "紫",
    /* 24 */ "自動",
    /* 25 */ "リストを左に",
    /* 26 */ "リストを上に",
    /* 27 */ "ダーク",
    /* 28 */ "ブルー",
    /* 29 */ "ライト",
    /* 30 */ "ja",
    /* 31 */ "日本語",
    /* 32 */ "ja-JP",
    /* 33 */ "{m}月{d}日",
    /* 34 */ "{m}月{d}日 – {e}日",
    /* 35 */ "{y}年{r}",
    /* 36 */ "プランナー",
    /* 37 */ "タスク",
    /* 38 */ "今日",
    /* 39 */ "+ 追加",
    /* 40 */ "ほか {n} 件 ↓",
    /* 41 */ "↑ 先頭へ",
    /* 42 */ "保存できませんでした！",
    /* 43 */ "編集",
    /* 44 */ "削除",
    /* 45 */ "Windows と同時に起動",
    /* 46 */ "背景の不透明度",
    /* 47 */ "言語 (Language)",
    /* 48 */ "デスクトップに固定",
    /* 49 */ "固定を解除：独立したウィンドウとして使う",
    /* 50 */ "ロック",
    /* 51 */ "ロック：クリックを無視",
    /* 52 */ "ロックを解除",
    /* 53 */ "終了",
    /* 54 */ "タスク一覧",
    /* 55 */ "カレンダー",
    /* 56 */ "スタートアップを有効にできませんでした。",
    /* 57 */ "タスク ファイルを読み込めませんでした。ファイルを守るため、アプリを終了しました。",
    /* 58 */ "タスク ファイルが破損していました。前回保存した版を読み込みました。破損したファイルは同じ場所に残してあります (.corrupt)。",
    /* 59 */ "タスク ファイルとそのバックアップが破損しています。新しいリストを作成しました。破損したファイルは同じ場所に残してあります (.corrupt)。",
    /* 60 */ "設定",
    /* 61 */ "レイアウト",
    /* 62 */ "テーマ",
    /* 63 */ "色",
    /* 64 */ "Yu Gothic UI",
    /* 65 */ "プロンプト",
    /* 66 */ "プロンプトをコピー",
    /* 67 */ "コピーしました",
    /* 68 */ "Esc：保存して閉じる",
    /* 69 */ "新しいタスク",
    /* 70 */ "Enter：リストへ   ·   Ctrl + Enter：今日へ",
    /* 71 */ "クイック追加",
    /* 72 */ "オフ",
    /* 73 */ "{a} は別のプログラムで使われています。\nクイック追加は {b} になりました。",
    /* 74 */ "タスクを、いつも目の前に",
    /* 75 */ "インストール",
    /* 76 */ "更新",
    /* 77 */ "Windows と同時に起動",
    /* 78 */ "デスクトップにショートカット",
    /* 79 */ "アカウント不要、オフラインで動作 · バージョン",
    /* 80 */ "Tavolin をアンインストールしますか？\n\nタスクはこのコンピューターに残り、再インストールすると元に戻ります。",
    /* 81 */ "アプリは無効になりました。このファイルを手動で削除してください：",
    /* 82 */ "アプリを削除しました。",
}}, .primary_language = 0x11, .week_starts_sunday = 1, .year_of_first_day = 1};

// The texts are in simplified characters, yet the number 0x04 is shared by all Chinese regions:
// 0x0804 (mainland China) and 0x0404 (Taiwan) both reduce to it, so both displays lead here. The
// date patterns match the Japanese ones and also need bare month numbers, but the week does not
// start on Sunday here, so the two records cannot share their settings.
constexpr UiText chinese{.texts = {{
    /*  0 */ "1",
    /*  1 */ "2",
    /*  2 */ "3",
    /*  3 */ "4",
    /*  4 */ "5",
    /*  5 */ "6",
    /*  6 */ "7",
    /*  7 */ "8",
    /*  8 */ "9",
    /*  9 */ "10",
    /* 10 */ "11",
    /* 11 */ "12",
    /* 12 */ "周一",
    /* 13 */ "周二",
    /* 14 */ "周三",
    /* 15 */ "周四",
    /* 16 */ "周五",
    /* 17 */ "周六",
    /* 18 */ "周日",
    /* 19 */ "无颜色",
    /* 20 */ "红色",
    /* 21 */ "黄色",
    /* 22 */ "绿色",
    /* 23 */ "紫色",
    /* 24 */ "自动",
    /* 25 */ "列表在左侧",
    /* 26 */ "列表在上方",
    /* 27 */ "深色",
    /* 28 */ "蓝色",
    /* 29 */ "浅色",
    /* 30 */ "zh",
    /* 31 */ "简体中文",
    /* 32 */ "zh-CN",
    /* 33 */ "{m}月{d}日",
    /* 34 */ "{m}月{d}日 – {e}日",
    /* 35 */ "{y}年{r}",
    /* 36 */ "计划表",
    /* 37 */ "任务",
    /* 38 */ "今天",
    /* 39 */ "+ 添加",
    /* 40 */ "还有 {n} 项 ↓",
    /* 41 */ "↑ 回到顶部",
    /* 42 */ "无法保存！",
    /* 43 */ "编辑",
    /* 44 */ "删除",
    /* 45 */ "开机时运行",
    /* 46 */ "背景不透明度",
    /* 47 */ "语言 (Language)",
    /* 48 */ "固定到桌面",
    /* 49 */ "取消固定：作为独立窗口使用",
    /* 50 */ "锁定",
    /* 51 */ "锁定：忽略点击",
    /* 52 */ "解锁",
    /* 53 */ "退出",
    /* 54 */ "任务列表",
    /* 55 */ "日历",
    /* 56 */ "无法开启开机启动。",
    /* 57 */ "无法读取任务文件。为保持文件完好，应用已关闭。",
    /* 58 */ "任务文件已损坏。已加载上次保存的版本；损坏的文件保留在同一文件夹中 (.corrupt)。",
    /* 59 */ "任务文件及其备份均已损坏。已新建一个列表；损坏的文件保留在同一文件夹中 (.corrupt)。",
    /* 60 */ "设置",
    /* 61 */ "布局",
    /* 62 */ "主题",
    /* 63 */ "颜色",
    /* 64 */ "Microsoft YaHei UI",
    /* 65 */ "提示词",
    /* 66 */ "复制提示词",
    /* 67 */ "已复制",
    /* 68 */ "Esc：保存并关闭",
    /* 69 */ "新任务",
    /* 70 */ "Enter：添加到列表   ·   Ctrl + Enter：添加到今天",
    /* 71 */ "快速添加",
    /* 72 */ "关闭",
    /* 73 */ "{a} 已被其他程序占用。\n快速添加现在为：{b}。",
    /* 74 */ "你的任务，一目了然",
    /* 75 */ "安装",
    /* 76 */ "更新",
    /* 77 */ "随 Windows 启动",
    /* 78 */ "桌面快捷方式",
    /* 79 */ "无需账户，离线可用 · 版本",
    /* 80 */ "要卸载 Tavolin 吗？\n\n你的任务会保留在这台电脑上，重新安装后即可恢复。",
    /* 81 */ "应用已停用。请手动删除此文件：",
    /* 82 */ "应用已移除。",
}}, .primary_language = 0x04, .week_starts_sunday = 0, .year_of_first_day = 1};
// clang-format on

constexpr const UiText* records[language_count] = {&english, &spanish,  &portuguese, &german,
                                                   &french,  &japanese, &chinese};

// A record with a missing entry would show an empty label somewhere; refuse to build.
constexpr bool every_entry_filled() {
    // An initializer list with too few entries still compiles and leaves the last ones without
    // text, which this loop catches. It walks the records table rather than the named records, so
    // a language counts as checked once it is listed there. A table shorter than language_count
    // would end in null pointers, and reading through one also stops the build. Entries in the
    // wrong order are not noticed.
    for (const UiText* record : records)
        for (std::string_view text : record->texts)
            if (text.empty()) return false;
    return true;
}
static_assert(every_entry_filled(), "every UiText record needs all of its entries");

// A Windows language id keeps the primary language in its low ten bits and the regional variant in
// the six above. Spanish (Spain) is 0x0C0A, and 0x0C0A & 0x3FF leaves 0x0A, the value in the
// Spanish record.
constexpr std::uint16_t primary_language_mask = 0x3FF;

// Only pick_language_with_display writes this, and only with a result of choose_language, so it
// stays below language_count. The current_ functions index the table without a check because of
// that; any new writer has to keep the same range. It is a plain variable with no lock, so a
// change must not run alongside reads from another thread.
std::size_t current_index = 0;

// Appends one code point as one or two UTF-16 units. It expects a value up to U+10FFFF that is not
// a surrogate and does not check this; the second-byte limits in utf8_to_utf16 guarantee it for
// the only caller.
void append_utf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Removing the offset leaves at most 0xFFFFF, twenty bits, which split into ten for each
        // half of the surrogate pair. For U+1F600 the rest is 0xF600: the upper ten bits are 0x3D
        // and give 0xD83D, the lower ten are 0x200 and give 0xDE00. The high half has to be
        // written first.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

}  // namespace

// An index past the table gives the English record instead of failing, so the caller always gets a
// usable reference. The records are constants with static storage, and the reference stays valid
// for the whole run.
const UiText& ui_text_record(std::size_t language_index) {
    return *records[language_index < language_count ? language_index : 0];
}

// Tries three sources in turn: the stored code, the display's language, then English. With no
// stored code, a display id of 0x0C07 (German, Austria) reduces to 0x07 and gives index 3. Nothing
// is changed here; the result takes effect only through pick_language_with_display.
std::size_t choose_language(std::optional<std::string_view> stored_code, std::uint16_t display_primary_language) {
    if (stored_code) {
        // The match is exact, including upper and lower case. A stored code that fits no record is
        // not an error: the search goes on with the display's language as if nothing had been
        // stored.
        for (std::size_t i = 0; i < language_count; ++i)
            if (records[i]->text(TextId::LanguageCode) == *stored_code) return i;
    }
    // Callers may pass a whole language id; only its primary language counts.
    const std::uint16_t primary = display_primary_language & primary_language_mask;
    // The first match wins, so the order of records matters as soon as two share a primary
    // language. The seven present values all differ. A second regional variant added later could
    // be reached only by its stored code.
    for (std::size_t i = 0; i < language_count; ++i)
        if (records[i]->primary_language == primary) return i;
    // Any other display language ends up in English: Italian, 0x0410, reduces to 0x10, which no
    // record carries. English must therefore stay first in records, as ui_text_record and the
    // starting value of current_index rely on it too.
    return 0;
}

// Only the index changes. Texts and records fetched earlier stay valid but remain in the former
// language, so whatever keeps them has to fetch them again after this call.
void pick_language_with_display(std::optional<std::string_view> stored_code, std::uint16_t display_primary_language) {
    current_index = choose_language(stored_code, display_primary_language);
}

std::size_t current_language() { return current_index; }

// The reference is to the record chosen at the time of the call and does not follow a later change
// of language.
const UiText& current_ui_text() { return *records[current_index]; }

// The cast also covers a negative id, which turns into a huge unsigned number and fails the
// comparison. Since the build refuses empty entries, an empty result means that the id itself was
// out of range.
std::string_view current_text(TextId id) {
    // A value past the catalogue shows nothing rather than reading past the record.
    return static_cast<std::size_t>(id) < ui_text_count ? records[current_index]->text(id) : std::string_view{};
}

// Each maximal ill-formed subsequence becomes one U+FFFD, so a broken byte
// never swallows the valid text after it.
std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    // The byte count is an upper bound for the units written: sequences of one to three bytes give
    // one unit, four bytes give two, and an ill-formed piece of at least one byte gives one. The
    // appends below therefore never have to reallocate.
    out.reserve(text.size());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Plain char may be signed, and then bytes from 0x80 up would be negative and pass the
        // ASCII test below. The cast keeps every byte in 0 to 255.
        const auto lead = static_cast<unsigned char>(text[i]);
        // ASCII bytes carry over unchanged, a zero byte included: the text's length ends the
        // reading, not a terminator.
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t value = 0;
        // Only the second byte can have a narrower range than 0x80 to 0xBF, and only after the
        // leads E0, ED, F0 and F4. Checking it there rules out bad values before they are
        // assembled, so the finished value needs no test.
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        // C0 and C1 are left out because they could only encode values below 0x80, which have a
        // one-byte form. The mask keeps the lead's five payload bits: for C3 A9 the value starts
        // as 3, and 3 << 6 | 0x29 gives U+00E9.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            // E0 9F BF would come to U+07FF, which fits in two bytes; E0 A0 80 is U+0800, the
            // first value that needs three.
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            // F0 90 80 80 is U+10000, the first value that needs four bytes, and F4 8F BF BF is
            // U+10FFFF, the last one that exists. Both limits also keep append_utf16 within its
            // range.
            if (lead == 0xF0) low = 0x90;   // no overlong forms
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            // Reached by a continuation byte without a lead (80 to BF), by C0 and C1, and by F5 to
            // FF. Just this byte is used up, so the next one is read as a possible lead.
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // Counts the bytes accepted so far, the lead included. It is at least 1 whichever way the
        // loop ends, so the outer loop always moves forward.
        std::size_t taken = 1;
        bool complete = true;
        for (; taken < length; ++taken) {
            // The text may stop in the middle of a sequence. E2 82 at the very end leaves taken at
            // 2: the two bytes become a single U+FFFD and the reading ends.
            if (i + taken >= size) {
                complete = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i + taken]);
            const unsigned char min = taken == 1 ? low : 0x80;
            const unsigned char max = taken == 1 ? high : 0xBF;
            // The byte that does not fit is not counted, so it is read again as a lead. E2 41
            // gives U+FFFD and then "A". ED A0 80 fails at its second byte, and A0 and 80 then
            // fail as leads, which makes three replacements.
            if (next < min || next > max) {
                complete = false;
                break;
            }
            // Each continuation byte adds six bits below those already there. For the dash E2 80
            // 93 the value goes from 2 to 0x80 and then to 0x2013.
            value = (value << 6) | (next & 0x3F);
        }
        if (complete) {
            append_utf16(out, value);
        } else {
            out.push_back(u'\uFFFD');
        }
        // For a complete sequence this is its whole length; for a broken one it is only the part
        // that was well-formed up to the break.
        i += taken;
    }
    return out;
}
