<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Brindlewick</name>
    <message><source>%1$@ を書き込めませんでした（%2$@）。</source><translation>Could not write %1$@ (%2$@).</translation></message>
    <message><source>%@ のためプレビューを省略しました。</source><translation>The preview was skipped because the file is %@.</translation></message>
    <message><source>%@ の名前をコピー</source><translation>Copy the name %@</translation></message>
    <message><source>%@、%lld pt</source><translation>%@, %lld pt</translation></message>
    <message><source>%@、プロジェクト %@</source><translation>%@, project %@</translation></message>
    <message><source>%@、停止</source><translation>%@, stopped</translation></message>
    <message><source>%@へ移動</source><translation>Move to %@</translation></message>
    <message><source>%lld か月前</source><translation>%lld months ago</translation></message>
    <message><source>%lld か月後</source><translation>in %lld months</translation></message>
    <message><source>%lld 分前</source><translation>%lld minutes ago</translation></message>
    <message><source>%lld 分後</source><translation>in %lld minutes</translation></message>
    <message><source>%lld 年前</source><translation>%lld years ago</translation></message>
    <message><source>%lld 年後</source><translation>in %lld years</translation></message>
    <message><source>%lld 日前</source><translation>%lld days ago</translation></message>
    <message><source>%lld 日後</source><translation>in %lld days</translation></message>
    <message><source>%lld 時間前</source><translation>%lld hours ago</translation></message>
    <message><source>%lld 時間後</source><translation>in %lld hours</translation></message>
    <message><source>%lld 秒前</source><translation>%lld seconds ago</translation></message>
    <message><source>%lld 秒後</source><translation>in %lld seconds</translation></message>
    <message><source>%lld 週間前</source><translation>%lld weeks ago</translation></message>
    <message><source>%lld 週間後</source><translation>in %lld weeks</translation></message>
    <message><source>1 か月前</source><translation>1 month ago</translation></message>
    <message><source>1 か月後</source><translation>in 1 month</translation></message>
    <message><source>1 分前</source><translation>1 minute ago</translation></message>
    <message><source>1 分後</source><translation>in 1 minute</translation></message>
    <message><source>1 年前</source><translation>1 year ago</translation></message>
    <message><source>1 年後</source><translation>in 1 year</translation></message>
    <message><source>1 日前</source><translation>1 day ago</translation></message>
    <message><source>1 日後</source><translation>in 1 day</translation></message>
    <message><source>1 時間前</source><translation>1 hour ago</translation></message>
    <message><source>1 時間後</source><translation>in 1 hour</translation></message>
    <message><source>1 秒前</source><translation>1 second ago</translation></message>
    <message><source>1 秒後</source><translation>in 1 second</translation></message>
    <message><source>1 週間前</source><translation>1 week ago</translation></message>
    <message><source>1 週間後</source><translation>in 1 week</translation></message>
    <message><source>@付きでパスをコピー</source><translation>Copy Path with @</translation></message>
    <message><source>Brindlewick %@ が公開されています（現在のバージョンは %@）。</source><translation>Brindlewick %@ is available (you have %@).</translation></message>
    <message><source>Brindlewick %@ は最新のバージョンです。</source><translation>Brindlewick %@ is the latest version.</translation></message>
    <message><source>Brindlewick について</source><translation>About Brindlewick</translation></message>
    <message><source>Brindlewick を終了</source><translation>Quit Brindlewick</translation></message>
    <message><source>Brindlewick を終了しますか。</source><translation>Quit Brindlewick?</translation></message>
    <message><source>Brindlewick（既定）</source><translation>Brindlewick (default)</translation></message>
    <message><source>Claude Code CLI（claude）が見つかりません。</source><translation>The Claude Code CLI (claude) was not found.</translation></message>
    <message><source>Claude Code フック</source><translation>Claude Code Hooks</translation></message>
    <message><source>Claude Code フックの初回セットアップ</source><translation>Set Up Claude Code Hooks</translation></message>
    <message><source>Claude が作業中</source><translation>Claude is working</translation></message>
    <message><source>MCP サーバがありません。</source><translation>No MCP servers.</translation></message>
    <message><source>OK</source><translation>OK</translation></message>
    <message><source>ON にすると `claude --dangerously-skip-permissions` で起動し、ツール実行の権限確認をすべてスキップします。確認なしでファイル変更やコマンド実行が走るため、信頼できる作業のみで使ってください（危険）。</source><translation>When on, claude starts with `claude --dangerously-skip-permissions` and skips every permission check for tool use. Files are changed and commands run without asking, so use it only for work you trust (dangerous).</translation></message>
    <message><source>ON にすると `claude --remote-control` で起動し、同じセッションを claude.ai・Claude のスマートフォンアプリ・Claude Desktop から続けられます。claude はこのコンピュータ上で動き続けるため、スリープやシャットダウンでセッションは止まります。Pro や Max などのサブスクリプションで claude.ai にログインしている必要があります。既定値は設定の「ターミナル」で変更できます。</source><translation>When on, claude starts with `claude --remote-control`, so the same session can be continued from claude.ai, the Claude phone app and Claude Desktop. claude keeps running on this computer, so the session stops when the computer sleeps or shuts down. You need to be signed in to claude.ai with a subscription such as Pro or Max. The default can be changed on the “Terminal” page of Preferences.</translation></message>
    <message><source>ON にすると worktree 削除後にブランチ（%@）も削除します。</source><translation>When on, the branch %@ is deleted along with the worktree.</translation></message>
    <message><source>ON にすると専用の git worktree（別ブランチ）を作り、そこで claude を起動します。同じリポジトリの並行セッションがファイル衝突しません。</source><translation>When on, a dedicated git worktree (on its own branch) is created and claude starts there, so parallel sessions of one repository never edit the same files.</translation></message>
    <message><source>Remote Control を有効にして（--remote-control）claude を起動します。同じセッションを claude.ai やスマートフォンアプリから操作できます。</source><translation>Starts claude with Remote Control enabled (--remote-control). The same session can then be used from claude.ai or the phone app.</translation></message>
    <message><source>Remote Control を有効にする</source><translation>Enable Remote Control</translation></message>
    <message><source>SVG の表示</source><translation>SVG view</translation></message>
    <message><source>URL の形式が正しくありません。</source><translation>The URL is not valid.</translation></message>
    <message><source>URL は http または https のみ指定できます。</source><translation>Only http or https URLs are allowed.</translation></message>
    <message><source>URL またはファイルパス</source><translation>URL or file path</translation></message>
    <message><source>URL（http/https）または Markdown・HTML ファイルのパスを指定します。</source><translation>Enter a URL (http/https) or the path of a Markdown or HTML file.</translation></message>
    <message><source>_（本文なし）_</source><translation>_(empty)_</translation></message>
    <message><source>claude が終了しました。表示内容はそのまま確認できます。セッションを終了（カードを削除）するには、このウィンドウを閉じてください。</source><translation>claude has exited. Its output stays on screen. To end the session (and delete its card), close this window.</translation></message>
    <message><source>claude の出力を解釈できませんでした。</source><translation>The output from claude could not be parsed.</translation></message>
    <message><source>claude の起動に失敗しました。</source><translation>claude could not be started.</translation></message>
    <message><source>claude の返答など端末の文字色です。暗い背景で読みにくい場合は文字色を明るく（白く）してください。</source><translation>The terminal’s text color, used for claude’s replies among others. If it is hard to read on a dark background, choose a lighter (whiter) text color.</translation></message>
    <message><source>claude を権限確認なし（--dangerously-skip-permissions）で起動します。確認なしでツールが実行される危険な設定です。</source><translation>Starts claude without permission checks (--dangerously-skip-permissions). Tools then run without asking, which is dangerous.</translation></message>
    <message><source>command/skill/MCP を再スキャンします。</source><translation>Scan commands, skills and MCP servers again.</translation></message>
    <message><source>git が見つかりません。git をインストールし、PATH に含まれているか確認してください。</source><translation>git could not be found. Install git and make sure it is on your PATH.</translation></message>
    <message><source>hooks が object ではありません</source><translation>hooks is not an object</translation></message>
    <message><source>hooks.%@ が object の配列ではありません</source><translation>hooks.%@ is not an array of objects</translation></message>
    <message><source>settings.json が不正</source><translation>settings.json is invalid</translation></message>
    <message><source>settings.json が不正な JSON です。バックアップを取得し、上書きせずに中止しました。手動修正後に再実行してください。</source><translation>settings.json is not valid JSON. A backup was made and the file was left unchanged. Fix it by hand and try again.</translation></message>
    <message><source>settings.json の構造が想定外です（%@）。安全のため変更を中止しました。</source><translation>The structure of settings.json is not as expected (%@). The change was canceled for safety.</translation></message>
    <message><source>settings.json を手動で修正してから「再確認」を押してください。</source><translation>Fix settings.json by hand, then press “Check Again”.</translation></message>
    <message><source>settings.json を読み取れませんでした</source><translation>settings.json could not be read</translation></message>
    <message><source>worktree がディスクに残っています。手動で削除する場合の場所:&#10;%@</source><translation>The worktree is still on disk. To delete it by hand, you will find it here:&#10;%@</translation></message>
    <message><source>worktree に未コミットの変更がある可能性があります</source><translation>The worktree may have uncommitted changes</translation></message>
    <message><source>worktree の一覧を再取得します。</source><translation>Reload the list of worktrees.</translation></message>
    <message><source>worktree の作成に失敗しました。git リポジトリか、ディスク状態を確認してください。</source><translation>The worktree could not be created. Check the git repository and the disk.</translation></message>
    <message><source>worktree の削除に失敗: %@</source><translation>Could not remove the worktree: %@</translation></message>
    <message><source>worktree は削除しました。ブランチ「%@」だけが残っています。このブランチには未マージのコミットがある可能性があり、強制削除するとそのコミットは失われます。</source><translation>The worktree was deleted; only the branch “%@” remains. It may hold unmerged commits, which a forced deletion would lose.</translation></message>
    <message><source>worktree を保持しました: %@</source><translation>Kept the worktree: %@</translation></message>
    <message><source>worktree を削除できませんでした</source><translation>The worktree could not be deleted</translation></message>
    <message><source>worktree を確認できませんでした。git の状態を確認して「更新」してください。</source><translation>The worktrees could not be checked. Check git, then press “Refresh”.</translation></message>
    <message><source>worktree 用ディレクトリを作成できませんでした。</source><translation>The folder for the worktree could not be created.</translation></message>
    <message><source>worktree「%@」を削除</source><translation>Delete worktree “%@”</translation></message>
    <message><source>© Brindlewick の作者。すべての権利を留保します（無断での複製・再配布を禁じます）。</source><translation>© The Brindlewick authors. All rights reserved.</translation></message>
    <message><source>● claude: 応答テキスト abc 0123</source><translation>● claude: reply text abc 0123</translation></message>
    <message><source>「%@」には稼働中または worktree のセッションが %lld 件あります。先にそれらのセッションを閉じてください（閉じると worktree も後始末されます）。</source><translation>“%@” still has sessions that are running or use a worktree (%lld). Close those sessions first (closing them also cleans up their worktrees).</translation></message>
    <message><source>「%@」の結果はありません</source><translation>No Results for “%@”</translation></message>
    <message><source>「%@」は既に追加済みです</source><translation>“%@” has already been added</translation></message>
    <message><source>「%@」をコピー</source><translation>Copy “%@”</translation></message>
    <message><source>「%@」を上へ</source><translation>Move “%@” up</translation></message>
    <message><source>「%@」を下へ</source><translation>Move “%@” down</translation></message>
    <message><source>「%@」を削除</source><translation>Delete “%@”</translation></message>
    <message><source>「%@」を削除します。セッション %lld 件・タスク %lld 件・メモ %lld 件も一緒に削除されます。元に戻せません。</source><translation>“%@” will be deleted, together with its sessions (%lld), tasks (%lld) and memos (%lld). This cannot be undone.</translation></message>
    <message><source>「%@」を開くアプリケーションを選択</source><translation>Choose an application to open “%@”.</translation></message>
    <message><source>「プロンプトを生成」ウィンドウを開いたときの初期値です。</source><translation>The values the “Prompt Generator” window opens with.</translation></message>
    <message><source>「更新」で読み込みます。</source><translation>Press “Refresh” to load.</translation></message>
    <message><source>「未フォーカスを暗く」はいま操作していないセッション窓を薄く表示し、どれが手番か分かりやすくします。「選択でコピー」はドラッグ選択した瞬間にクリップボードへ入れます（Ctrl+Shift+C のコピーは設定に関係なく使えます）。</source><translation>“Dim sessions without focus” shows the session windows you are not using more faintly, so you can tell whose turn it is. “Copy to clipboard on selection” copies text as soon as you select it with the mouse (Ctrl+Shift+C copies regardless of this setting).</translation></message>
    <message><source>あなたの番</source><translation>Your turn</translation></message>
    <message><source>おすすめのアプリケーション</source><translation>Recommended Applications</translation></message>
    <message><source>この worktree を削除すると、コミットしていない変更は失われます。保持すれば後で確認・コミットできます。&#10;場所: %@</source><translation>Deleting this worktree loses any uncommitted changes. If you keep it, you can review and commit them later.&#10;Location: %@</translation></message>
    <message><source>このまま確認</source><translation>Keep Window Open</translation></message>
    <message><source>このアプリケーションで開く…</source><translation>Open With…</translation></message>
    <message><source>このセッションを終了しますか。</source><translation>End this session?</translation></message>
    <message><source>このタスクを削除</source><translation>Delete this task</translation></message>
    <message><source>このプロジェクトは git リポジトリではないため、worktree は利用できません。</source><translation>This project is not a git repository, so worktrees are not available.</translation></message>
    <message><source>このメモを削除</source><translation>Delete this memo</translation></message>
    <message><source>この補助シェルを閉じる</source><translation>Close this auxiliary shell</translation></message>
    <message><source>すべてのタスクをコピー</source><translation>Copy all tasks</translation></message>
    <message><source>その他のアプリケーション</source><translation>Other Applications</translation></message>
    <message><source>どのセッションにも反映されませんでした（未知 card か古いイベント）</source><translation>Not applied to any session (unknown card or stale event)</translation></message>
    <message><source>なし</source><translation>None</translation></message>
    <message><source>アップデートを確認</source><translation>Check for Updates</translation></message>
    <message><source>アップデートを確認…</source><translation>Check for Updates…</translation></message>
    <message><source>アップデートを確認しています…</source><translation>Checking for updates…</translation></message>
    <message><source>アップデートを確認できませんでした</source><translation>Could not check for updates</translation></message>
    <message><source>アプリケーションが見つかりません</source><translation>No Applications Found</translation></message>
    <message><source>アプリ内の表示言語を切り替えます。「システムに従う」は OS の言語設定に従います。</source><translation>Changes the language of the app’s texts. “System Default” uses the language set for your system.</translation></message>
    <message><source>イエロー</source><translation>Yellow</translation></message>
    <message><source>ウィンドウを閉じる</source><translation>Close Window</translation></message>
    <message><source>ウィンドウを閉じると claude プロセスが終了し、このセッション（カード）が削除されます。</source><translation>Closing the window ends the claude process and deletes this session (its card).</translation></message>
    <message><source>ウインドウ</source><translation>Window</translation></message>
    <message><source>オレンジ</source><translation>Orange</translation></message>
    <message><source>オンにすると、セッション起動時の Remote Control スイッチが最初からオンになり、claude は --remote-control 付きで起動します。同じセッションを Claude の Web アプリ、スマートフォンアプリ、Claude Desktop から続けられます。スイッチは起動前にセッションごとに変更できます。&#10;&#10;claude はこのコンピューター上で動き続け、リモートの画面はその窓にすぎません。スリープやシャットダウンでセッションは止まります（復帰すると再接続します）。Claude の Web サービスへのログインと有料プラン（Pro / Max など）が必要で、オンの間は同期のため会話が Anthropic 側に保存されます。</source><translation>When on, the Remote Control switch in the session launcher starts out on and claude is started with --remote-control, so you can continue the same session from Claude’s web app, the Claude phone app or Claude Desktop. You can still change the switch for each session before starting it.&#10;&#10;claude keeps running on this computer; the remote screen is only a window onto it, so sleep or shutdown stops the session (it reconnects on wake). You need to be signed in to Claude’s web service with a paid plan (Pro, Max or similar), and while this is on, the conversation is stored by Anthropic for syncing.</translation></message>
    <message><source>オンにすると、最後に生成したときの対象モデルと出力形式を次回の初期値にします。オフにすると、常に下のデフォルト設定を使います。</source><translation>When on, the target model and output format of the last generation become the initial values next time. When off, the defaults below are always used.</translation></message>
    <message><source>カラーテーマ</source><translation>Color Theme</translation></message>
    <message><source>カードなし</source><translation>No cards</translation></message>
    <message><source>カードの「いま誰のターン？」を自動で切り替えるため、~/.claude/settings.json に Brindlewick のフックを追加します。&#10;&#10;・既存の設定や他ツールのフックは変更しません。&#10;・追加前に自動でバックアップを作成します。&#10;・「今はしない」を選ぶとこの案内は次回から表示しません。設定ウィンドウの「フック」からいつでも導入・除去できます。</source><translation>To switch each card’s “whose turn is it?” automatically, Brindlewick adds its hooks to ~/.claude/settings.json.&#10;&#10;• Existing settings and other tools’ hooks are not changed.&#10;• A backup is made automatically before anything is added.&#10;• If you choose “Not Now”, this message will not appear again. You can install or remove the hooks at any time on the “Hooks” page of Preferences.</translation></message>
    <message><source>カードの自動列移動は ~/.claude/settings.json のフックで動きます。導入すると 7 つのイベント（プロンプト送信・ツール実行・許可の確認・通知・停止・API エラーによる停止・セッション終了）に Brindlewick のフックを追加します。既存の設定や他ツールのフックは変更せず、追加前に自動でバックアップを作成します。</source><translation>Cards move between columns by themselves through hooks in ~/.claude/settings.json. Installing adds Brindlewick’s hook to seven events (prompt submission, tool use, permission request, notification, stop, stop after an API error, session end). Existing settings and other tools’ hooks are left unchanged, and a backup is made automatically before anything is added.</translation></message>
    <message><source>キャンセル</source><translation>Cancel</translation></message>
    <message><source>キャンセルしました。</source><translation>Canceled.</translation></message>
    <message><source>キーワードで絞り込み</source><translation>Filter by keyword</translation></message>
    <message><source>クリア</source><translation>Clear</translation></message>
    <message><source>クリックでセッションを再開・ドラッグで別の列へ移動</source><translation>Click to resume the session · drag to move to another column</translation></message>
    <message><source>クリックで最前面に表示・ドラッグで別の列へ移動</source><translation>Click to bring to front · drag to move to another column</translation></message>
    <message><source>グリーン</source><translation>Green</translation></message>
    <message><source>グレー</source><translation>Gray</translation></message>
    <message><source>コピーしました</source><translation>Copied</translation></message>
    <message><source>コマンド・スキル</source><translation>Commands and Skills</translation></message>
    <message><source>コマンド・スキルがありません。</source><translation>No commands or skills.</translation></message>
    <message><source>コマンド・スキル・MCP を絞り込み</source><translation>Filter commands, skills and MCP servers</translation></message>
    <message><source>コード</source><translation>Code</translation></message>
    <message><source>サイズ: %lld pt</source><translation>Size: %lld pt</translation></message>
    <message><source>サイドバー</source><translation>Sidebar</translation></message>
    <message><source>サイドバーの「プロジェクトを追加」から登録できます。</source><translation>Add one with “Add Project” in the sidebar.</translation></message>
    <message><source>サーバーが %lld 秒以内に応答しませんでした。</source><translation>The server did not answer within %lld seconds.</translation></message>
    <message><source>サーバーがエラーを返しました（HTTP %lld）。</source><translation>The server returned an error (HTTP %lld).</translation></message>
    <message><source>サーバーに接続できませんでした。ネットワークの状態を確認してください。</source><translation>Could not connect to the server. Check your network connection.</translation></message>
    <message><source>システムに従う</source><translation>System Default</translation></message>
    <message><source>システム既定</source><translation>System Default</translation></message>
    <message><source>スタートページ</source><translation>Start Page</translation></message>
    <message><source>スタートページが未設定です。URL またはファイルパスを入力してください。</source><translation>No start page is set. Enter a URL or a file path.</translation></message>
    <message><source>スタートページにするファイルを選択してください</source><translation>Choose Start Page File</translation></message>
    <message><source>スタートページのファイルが見つかりません。パスを確認してください。</source><translation>The start page file was not found. Check the path.</translation></message>
    <message><source>スタートページの保存に失敗しました。</source><translation>The start page could not be saved.</translation></message>
    <message><source>スタートページの生成に失敗しました。</source><translation>The start page could not be generated.</translation></message>
    <message><source>スタートページを編集</source><translation>Edit start page</translation></message>
    <message><source>スタートページを設定</source><translation>Set Start Page</translation></message>
    <message><source>スタートページを開く</source><translation>Open Start Page</translation></message>
    <message><source>スペルを確認するか、別の語で検索してください。</source><translation>Check the spelling or try a new search.</translation></message>
    <message><source>セッション</source><translation>Session</translation></message>
    <message><source>セッション %lld</source><translation>Session %lld</translation></message>
    <message><source>セッションがありません。「セッションを開始」で claude を起動します。</source><translation>No sessions. Press “Start Session” to start claude.</translation></message>
    <message><source>セッションが入力を待っています。</source><translation>The session is waiting for input.</translation></message>
    <message><source>セッションが終了しました</source><translation>The session has ended</translation></message>
    <message><source>セッションが見つかりません</source><translation>Session Not Found</translation></message>
    <message><source>セッションのタブを切り替え</source><translation>Switch session tab</translation></message>
    <message><source>セッションの保存に失敗しました。</source><translation>The session could not be saved.</translation></message>
    <message><source>セッションの保存に失敗しました。作成した worktree は撤去しました。</source><translation>The session could not be saved. The worktree created for it has been removed.</translation></message>
    <message><source>セッションの起動</source><translation>Starting Sessions</translation></message>
    <message><source>セッションを格子状に整列</source><translation>Arrange Sessions in a Grid</translation></message>
    <message><source>セッションを閉じても保持された worktree です。不要なら削除できます（ブランチは既定で残します）。</source><translation>Worktrees kept after their sessions were closed. Delete the ones you no longer need (by default the branch is kept).</translation></message>
    <message><source>セッションを閉じる</source><translation>Close Session</translation></message>
    <message><source>セッションを開始</source><translation>Start Session</translation></message>
    <message><source>セッションウィンドウを最前面に表示</source><translation>Brings the session window to the front</translation></message>
    <message><source>セッション削除に失敗: %@</source><translation>Could not delete the session: %@</translation></message>
    <message><source>タイトル</source><translation>Title</translation></message>
    <message><source>タイトルをコピー</source><translation>Copy title</translation></message>
    <message><source>タスク</source><translation>Tasks</translation></message>
    <message><source>タスクがありません。上の欄から追加できます。</source><translation>No tasks. You can add one in the field above.</translation></message>
    <message><source>ターミナル</source><translation>Terminal</translation></message>
    <message><source>ターミナルの挙動</source><translation>Terminal Behavior</translation></message>
    <message><source>ターミナルの色</source><translation>Terminal Colors</translation></message>
    <message><source>ターミナルを上下に分割</source><translation>Split Terminal Top and Bottom</translation></message>
    <message><source>ターミナルを左右に分割</source><translation>Split Terminal Left and Right</translation></message>
    <message><source>ターミナル色のプレビュー</source><translation>Terminal color preview</translation></message>
    <message><source>ダウンロードページを開く</source><translation>Open Download Page</translation></message>
    <message><source>テキストではないためプレビューできません。</source><translation>This file is not text, so it cannot be previewed.</translation></message>
    <message><source>テーマ</source><translation>Theme</translation></message>
    <message><source>デフォルト出力形式</source><translation>Default output format</translation></message>
    <message><source>デフォルト対象モデル</source><translation>Default target model</translation></message>
    <message><source>データの保存場所</source><translation>Data Location</translation></message>
    <message><source>トップレベルが object ではありません</source><translation>the top level is not an object</translation></message>
    <message><source>ドラッグ</source><translation>Dragged</translation></message>
    <message><source>バイナリファイル</source><translation>Binary File</translation></message>
    <message><source>バージョン %@</source><translation>Version %@</translation></message>
    <message><source>パープル</source><translation>Purple</translation></message>
    <message><source>ファイル</source><translation>File</translation></message>
    <message><source>ファイル</source><comment>session tab</comment><translation>Files</translation></message>
    <message><source>ファイルが大きすぎます</source><translation>File Too Large</translation></message>
    <message><source>ファイルが大きすぎます（上限 5MB）。</source><translation>The file is too large (limit 5 MB).</translation></message>
    <message><source>ファイルを読み込めませんでした。</source><translation>The file could not be read.</translation></message>
    <message><source>ファイルを選択</source><translation>Select a File</translation></message>
    <message><source>ファイルを選択…</source><translation>Choose File…</translation></message>
    <message><source>ファイルマネージャで表示</source><translation>Show in File Manager</translation></message>
    <message><source>ファミリー</source><translation>Family</translation></message>
    <message><source>フォルダ %@ を作成できませんでした。</source><translation>Could not create the folder %@.</translation></message>
    <message><source>フォルダが移動または削除されたため、claude を起動できません。フォルダを元の場所に戻して「再試行」を押してください。セッション（カード）は残っています。</source><translation>The folder was moved or deleted, so claude cannot start. Put the folder back where it was and press “Retry”. The session (card) is kept.</translation></message>
    <message><source>フォルダを選択してプロジェクトを追加します（git リポジトリならルートに束ねます）。</source><translation>Choose a folder to add a project (a git repository is added at its root).</translation></message>
    <message><source>フォント</source><translation>Fonts</translation></message>
    <message><source>フォントのプレビュー</source><translation> font preview</translation></message>
    <message><source>フック</source><translation>Hooks</translation></message>
    <message><source>フックが届いていません</source><translation>No hook events are arriving</translation></message>
    <message><source>フックを再導入</source><translation>Reinstall Hooks</translation></message>
    <message><source>フックを導入</source><translation>Install Hooks</translation></message>
    <message><source>フックを除去</source><translation>Remove Hooks</translation></message>
    <message><source>フックログ</source><translation>Hook Log</translation></message>
    <message><source>フックログ（%lld）</source><translation>Hook Log (%lld)</translation></message>
    <message><source>フック設定を開く</source><translation>Open Hook Settings</translation></message>
    <message><source>ブランチ「%@」の削除に失敗しました。</source><translation>The branch “%@” could not be deleted.</translation></message>
    <message><source>ブランチ「%@」を強制削除しますか？</source><translation>Force-delete the branch “%@”?</translation></message>
    <message><source>ブランチも削除</source><translation>Also delete the branch</translation></message>
    <message><source>ブランチも削除 %@</source><translation>Also delete the branch %@</translation></message>
    <message><source>ブルー</source><translation>Blue</translation></message>
    <message><source>プレビュー</source><translation>Preview</translation></message>
    <message><source>プレビューできません</source><translation>Cannot Preview</translation></message>
    <message><source>プロジェクト</source><translation>Projects</translation></message>
    <message><source>プロジェクトがありません</source><translation>No Projects</translation></message>
    <message><source>プロジェクトが見つかりません</source><translation>Project Not Found</translation></message>
    <message><source>プロジェクトのフォルダが見つかりません</source><translation>The project’s folder was not found</translation></message>
    <message><source>プロジェクトのフォルダを選択してください</source><translation>Choose Project Folder</translation></message>
    <message><source>プロジェクトの保存に失敗しました: %@</source><translation>The project could not be saved: %@</translation></message>
    <message><source>プロジェクトをすばやく開く…</source><translation>Quick Open Project…</translation></message>
    <message><source>プロジェクトを削除</source><translation>Delete Project</translation></message>
    <message><source>プロジェクトを検索</source><translation>Search projects</translation></message>
    <message><source>プロジェクトを追加</source><translation>Add Project</translation></message>
    <message><source>プロジェクトを追加できません</source><translation>Cannot Add Project</translation></message>
    <message><source>プロジェクトを開く</source><translation>Open Project</translation></message>
    <message><source>プロジェクト・コマンド</source><translation>Project command</translation></message>
    <message><source>プロジェクト・スキル</source><translation>Project skill</translation></message>
    <message><source>プロジェクト名</source><translation>Project name</translation></message>
    <message><source>プロジェクト名で検索…</source><translation>Search by project name…</translation></message>
    <message><source>プロジェクト名を入力してください。</source><translation>Enter a project name.</translation></message>
    <message><source>プロジェクト名を変更</source><translation>Rename Project</translation></message>
    <message><source>プロセス終了</source><translation>Process ended</translation></message>
    <message><source>プロンプトを生成</source><translation>Generate Prompt</translation></message>
    <message><source>プロンプトを生成…</source><translation>Generate Prompt…</translation></message>
    <message><source>プロンプト生成</source><translation>Prompt Generator</translation></message>
    <message><source>プロンプト生成ウィンドウを開く</source><translation>Open the Prompt Generator window</translation></message>
    <message><source>ヘルプ</source><translation>Help</translation></message>
    <message><source>ボード</source><translation>Board</translation></message>
    <message><source>ボードを表示</source><translation>Show Board</translation></message>
    <message><source>メモ</source><translation>Memos</translation></message>
    <message><source>メモ %lld 件</source><translation>Memos: %lld</translation></message>
    <message><source>メモ「%@」の本文をコピー</source><translation>Copy the body of memo “%@”</translation></message>
    <message><source>メモ「%@」を削除</source><translation>Delete memo “%@”</translation></message>
    <message><source>メモ「%@」を編集</source><translation>Edit memo “%@”</translation></message>
    <message><source>メモがありません。「メモを追加」で作成できます。</source><translation>No memos. You can create one with “Add Memo”.</translation></message>
    <message><source>メモのタイトル</source><translation>Memo title</translation></message>
    <message><source>メモの表示モード</source><translation>Memo display mode</translation></message>
    <message><source>メモを追加</source><translation>Add Memo</translation></message>
    <message><source>メモ本文</source><translation>Memo body</translation></message>
    <message><source>メモ本文プレビュー</source><translation>Memo body preview</translation></message>
    <message><source>モノスペース</source><translation>Monospace</translation></message>
    <message><source>モノスペースのファミリー</source><translation>Monospace family</translation></message>
    <message><source>モノスペース（ターミナル・コード・コードブロック）</source><translation>Monospace (terminal, code, code blocks)</translation></message>
    <message><source>ルートからのパスをコピー</source><translation>Copy Path from Root</translation></message>
    <message><source>レッド</source><translation>Red</translation></message>
    <message><source>ログなし</source><translation>No entries</translation></message>
    <message><source>ロックされた worktree</source><translation>Locked worktree</translation></message>
    <message><source>ロックされています（`git worktree unlock` で解除してから削除できます）。</source><translation>Locked (unlock it with `git worktree unlock` before deleting it).</translation></message>
    <message><source>ロック中。`git worktree unlock` で解除してから削除してください。</source><translation>Locked. Unlock it with `git worktree unlock` before deleting it.</translation></message>
    <message><source>一致 %lld 件</source><translation>Matches: %lld</translation></message>
    <message><source>一致する項目がありません。</source><translation>No matching items.</translation></message>
    <message><source>一般</source><translation>General</translation></message>
    <message><source>上へ移動</source><translation>Move Up</translation></message>
    <message><source>上書きして生成</source><translation>Overwrite and Generate</translation></message>
    <message><source>下へ移動</source><translation>Move Down</translation></message>
    <message><source>今はしない</source><translation>Not Now</translation></message>
    <message><source>作成中…</source><translation>Creating…</translation></message>
    <message><source>作業なし</source><translation>Nothing to do</translation></message>
    <message><source>作業フォルダ「%@」がありません。</source><translation>The working folder “%@” does not exist.</translation></message>
    <message><source>作業フォルダが見つかりません</source><translation>Working Folder Not Found</translation></message>
    <message><source>作業中</source><translation>Working</translation></message>
    <message><source>依頼内容</source><translation>Request</translation></message>
    <message><source>保存</source><translation>Save</translation></message>
    <message><source>保存に失敗しました: %@</source><translation>Could not save: %@</translation></message>
    <message><source>保存フォルダ:</source><translation>Data folder:</translation></message>
    <message><source>保存フォルダを開く</source><translation>Open Data Folder</translation></message>
    <message><source>保持</source><translation>Keep</translation></message>
    <message><source>個人・コマンド</source><translation>Personal command</translation></message>
    <message><source>個人・スキル</source><translation>Personal skill</translation></message>
    <message><source>停止</source><translation>Stopped</translation></message>
    <message><source>入力すると一覧を絞り込みます。Esc でクリアします。</source><translation>Typing filters the list. Esc clears it.</translation></message>
    <message><source>内容を確認して、もう一度お試しください。</source><translation>Check the request and try again.</translation></message>
    <message><source>再確認</source><translation>Check Again</translation></message>
    <message><source>再試行</source><translation>Retry</translation></message>
    <message><source>出力形式</source><translation>Output format</translation></message>
    <message><source>削除</source><translation>Delete</translation></message>
    <message><source>削除…</source><translation>Delete…</translation></message>
    <message><source>削除できません</source><translation>Cannot Delete</translation></message>
    <message><source>前を検索</source><translation>Find Previous</translation></message>
    <message><source>前景・背景色と ANSI 16 色パレットを一括で切り替えます。選択後に下の文字色・背景色で微調整もできます。</source><translation>Switches the foreground and background colors and the 16-color ANSI palette together. You can fine-tune the text and background colors below afterwards.</translation></message>
    <message><source>参照（コマンド・スキル・MCP）</source><translation>References (commands, skills, MCP)</translation></message>
    <message><source>名前を変更…</source><translation>Rename…</translation></message>
    <message><source>変更</source><translation>Rename</translation></message>
    <message><source>変更の有無を確認できませんでした。削除前に確認します。</source><translation>Could not check for uncommitted changes. You will be asked before it is deleted.</translation></message>
    <message><source>子プロセスを起動できませんでした: %@</source><translation>The child process could not be started: %@</translation></message>
    <message><source>完了にする</source><translation>Mark as done</translation></message>
    <message><source>完了を取り消す</source><translation>Mark as not done</translation></message>
    <message><source>実行ファイル「%@」が見つかりません。</source><translation>The program “%@” could not be found.</translation></message>
    <message><source>対応が必要</source><translation>Action needed</translation></message>
    <message><source>対応するのは Markdown（.md/.markdown）か HTML（.html/.htm）のファイルのみです。</source><translation>Only Markdown (.md/.markdown) or HTML (.html/.htm) files are supported.</translation></message>
    <message><source>対象モデル</source><translation>Target model</translation></message>
    <message><source>専用の git worktree（別ブランチ）を作成して claude を起動します。並行セッションのファイル衝突を防ぎます。</source><translation>Creates a dedicated git worktree (on its own branch) and starts claude in it, so parallel sessions do not collide over files.</translation></message>
    <message><source>導入済み</source><translation>Installed</translation></message>
    <message><source>左のツリーからファイルを選ぶとここに表示します。</source><translation>Choose a file in the tree on the left to show it here.</translation></message>
    <message><source>強制削除</source><translation>Force Delete</translation></message>
    <message><source>応答が届きました</source><translation>Response received</translation></message>
    <message><source>操作に失敗しました</source><translation>Operation Failed</translation></message>
    <message><source>文字を拡大</source><translation>Larger Text</translation></message>
    <message><source>文字を縮小</source><translation>Smaller Text</translation></message>
    <message><source>文字サイズをリセット</source><translation>Reset Text Size</translation></message>
    <message><source>文字色（前景）</source><translation>Text color (foreground)</translation></message>
    <message><source>新しいタスク</source><translation>New task</translation></message>
    <message><source>新しいバージョンがあります</source><translation>A new version is available</translation></message>
    <message><source>新しいプロジェクト名を入力してください。</source><translation>Enter the new project name.</translation></message>
    <message><source>新規セッションで Remote Control を有効にする</source><translation>Enable Remote Control for new sessions</translation></message>
    <message><source>既存プロジェクトの読み込みに失敗しました: %@</source><translation>The existing projects could not be loaded: %@</translation></message>
    <message><source>既定（白文字／暗背景）に戻す</source><translation>Reset to Default (White on Dark)</translation></message>
    <message><source>時間内に完了しませんでした（MCP サーバが多いと時間がかかります）。「更新」で再試行してください。</source><translation>Did not finish in time (many MCP servers take longer). Press “Refresh” to try again.</translation></message>
    <message><source>更新</source><translation>Refresh</translation></message>
    <message><source>更新中</source><translation>Refreshing</translation></message>
    <message><source>更新情報が大きすぎます（1 MiB を超えています）。</source><translation>The update information is too large (over 1 MiB).</translation></message>
    <message><source>更新情報の形式が正しくありません。</source><translation>The update information is not in the expected format.</translation></message>
    <message><source>最初の指示（任意）</source><translation>First instruction (optional)</translation></message>
    <message><source>最後の選択を記憶する</source><translation>Remember the last selection</translation></message>
    <message><source>最新の状態です</source><translation>You’re up to date</translation></message>
    <message><source>最終更新</source><translation>Last updated</translation></message>
    <message><source>未コミットの変更があります。削除前に確認します。</source><translation>There are uncommitted changes. You will be asked before it is deleted.</translation></message>
    <message><source>未コミット変更</source><translation>Uncommitted changes</translation></message>
    <message><source>未フォーカスのセッションを暗くする</source><translation>Dim sessions without focus</translation></message>
    <message><source>未完了 %lld 件</source><translation>%lld open</translation></message>
    <message><source>未導入</source><translation>Not installed</translation></message>
    <message><source>未導入（設定ファイルなし）</source><translation>Not installed (no settings file)</translation></message>
    <message><source>本文</source><translation>Body</translation></message>
    <message><source>本文のファミリー</source><translation>Body family</translation></message>
    <message><source>本文をコピー</source><translation>Copy body</translation></message>
    <message><source>本文（Markdown 地の文・メモ）</source><translation>Body (Markdown prose, memos)</translation></message>
    <message><source>検索…</source><translation>Find…</translation></message>
    <message><source>権限確認をスキップ</source><translation>Skip permission checks</translation></message>
    <message><source>次の要確認セッションへ</source><translation>Next Session Needing Review</translation></message>
    <message><source>次を検索</source><translation>Find Next</translation></message>
    <message><source>残す</source><translation>Keep</translation></message>
    <message><source>残った worktree</source><translation>Leftover Worktrees</translation></message>
    <message><source>無題のメモ</source><translation>Untitled memo</translation></message>
    <message><source>状態</source><translation>Status</translation></message>
    <message><source>状態不明</source><translation>Status unknown</translation></message>
    <message><source>独立 worktree で作成</source><translation>Create in its own worktree</translation></message>
    <message><source>生成がタイムアウトしました。</source><translation>Generation timed out.</translation></message>
    <message><source>生成に失敗しました。</source><translation>Generation failed.</translation></message>
    <message><source>生成に失敗しました。%@</source><translation>Generation failed. %@</translation></message>
    <message><source>生成中</source><translation>Generating</translation></message>
    <message><source>生成結果</source><translation>Result</translation></message>
    <message><source>生成結果がここに表示されます</source><translation>The result will appear here</translation></message>
    <message><source>生成結果が空でした。</source><translation>The generated result was empty.</translation></message>
    <message><source>生成結果への手動編集は、新しい生成結果で置き換えられます。</source><translation>Your manual edits to the result will be replaced by the new result.</translation></message>
    <message><source>生成結果をコピー</source><translation>Copy the result</translation></message>
    <message><source>画像</source><translation>Image</translation></message>
    <message><source>確認できませんでした（claude CLI を実行できませんでした）。</source><translation>Could not check (the claude CLI could not be run).</translation></message>
    <message><source>確認できませんでした（claude mcp list が失敗しました）。</source><translation>Could not check (claude mcp list failed).</translation></message>
    <message><source>確認済み</source><translation>Reviewed</translation></message>
    <message><source>稼働中のすべてのセッション（claude プロセス）が終了します。</source><translation>All running sessions (their claude processes) will end.</translation></message>
    <message><source>空のメモを作成して編集を開始します。</source><translation>Creates an empty memo and starts editing it.</translation></message>
    <message><source>等幅フォントのみ表示</source><translation>Show only monospaced fonts</translation></message>
    <message><source>終了する</source><translation>Quit</translation></message>
    <message><source>終了する</source><comment>ending a session</comment><translation>End Session</translation></message>
    <message><source>絞り込みをクリア</source><translation>Clear Filter</translation></message>
    <message><source>絞り込みをクリアします。</source><translation>Clears the filter.</translation></message>
    <message><source>編集</source><translation>Edit</translation></message>
    <message><source>編集とプレビューを切り替える</source><translation>Switch between editing and preview</translation></message>
    <message><source>編集を閉じて一覧に戻る</source><translation>Close the editor and return to the list</translation></message>
    <message><source>編集内容を上書きしますか。</source><translation>Overwrite your edits?</translation></message>
    <message><source>背景色</source><translation>Background color</translation></message>
    <message><source>自動</source><translation>Automatic</translation></message>
    <message><source>色</source><translation>Color</translation></message>
    <message><source>表示</source><translation>View</translation></message>
    <message><source>表示</source><comment>notification action</comment><translation>Show</translation></message>
    <message><source>表示言語</source><translation>Display language</translation></message>
    <message><source>補助シェル</source><translation>Auxiliary shell</translation></message>
    <message><source>補助シェルを閉じる</source><translation>Close auxiliary shell</translation></message>
    <message><source>複数の Claude Code セッションを並べて動かし、どれがあなたを待っているかを一目で確認できるデスクトップアプリです。</source><translation>A desktop app that runs several Claude Code sessions side by side and shows at a glance which one is waiting for you.</translation></message>
    <message><source>要確認</source><translation>Needs Review</translation></message>
    <message><source>設定</source><translation>Preferences</translation></message>
    <message><source>設定…</source><translation>Preferences…</translation></message>
    <message><source>設定ファイル:</source><translation>Settings file:</translation></message>
    <message><source>読み込み中…</source><translation>Loading…</translation></message>
    <message><source>起動後、端末の入力欄にこのテキストを挿入します（送信は手動）。空なら何もしません。</source><translation>After startup, this text is typed into the terminal’s input line (you send it yourself). If it is empty, nothing is typed.</translation></message>
    <message><source>起動後に端末の入力欄へ挿入します。送信は手動です。</source><translation>Typed into the terminal’s input line after startup; you send it yourself.</translation></message>
    <message><source>起動時に停止を検出</source><translation>Found stopped at launch</translation></message>
    <message><source>追加</source><translation>Add</translation></message>
    <message><source>選択</source><translation>Choose</translation></message>
    <message><source>選択されたフォルダのパスを解決できませんでした。別のフォルダを選択してください。</source><translation>The path of the chosen folder could not be resolved. Choose another folder.</translation></message>
    <message><source>選択でクリップボードへコピー</source><translation>Copy to clipboard on selection</translation></message>
    <message><source>閉じる</source><translation>Close</translation></message>
    <message><source>開いています…</source><translation>Opening…</translation></message>
    <message><source>開く</source><translation>Open</translation></message>
    <message><source>項目がありません</source><translation>No Items</translation></message>
</context>
</TS>
