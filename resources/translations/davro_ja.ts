<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>TCommandListFrme</name>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>PRESET Button</source>
        <translation>プリセットボタン</translation>
    </message>
    <message>
        <source>ZERO</source>
        <translation>ゼロ</translation>
    </message>
    <message>
        <source>HALF</source>
        <translation>ハーフ</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>基準</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>演算</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分解能</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>ホールド</translation>
    </message>
    <message>
        <source>Delete all cell range</source>
        <translation>セル範囲の値をすべて削除</translation>
    </message>
    <message>
        <source>Write position initialization</source>
        <translation>書き込み位置の初期化</translation>
    </message>
    <message>
        <source>Create new file button</source>
        <translation>新規ファイル作成ボタン</translation>
    </message>
</context>
<context>
    <name>TCommunicationBLE</name>
    <message>
        <source>BLE device number is not set. Please search with the BLE dev search button.</source>
        <translation>BLEデバイス番号が設定されていません。BLEデバイス検索ボタンで検索してください。</translation>
    </message>
    <message>
        <source>Bluetooth is disabled or the device is not powered on.</source>
        <translation>Bluetoothが無効かデバイスの電源が入っていません</translation>
    </message>
</context>
<context>
    <name>TCommunicationListFrme</name>
    <message>
        <source>Vernier Caliper</source>
        <translation>ノギス</translation>
    </message>
    <message>
        <source>Micrometer</source>
        <translation>マイクロメータ</translation>
    </message>
    <message>
        <source>Three Points Micrometer</source>
        <translation>三点マイクロメータ</translation>
    </message>
    <message>
        <source>Digital Indicator</source>
        <translation>デジタルインジケータ</translation>
    </message>
    <message>
        <source>Test Indicator</source>
        <translation>テストインジケータ</translation>
    </message>
    <message>
        <source>Digital Level</source>
        <translation>デジタル水準器</translation>
    </message>
    <message>
        <source>Digital Angle Meter</source>
        <translation>デジタル角度計</translation>
    </message>
    <message>
        <source>Batch Rec Form</source>
        <translation>一括記録形式</translation>
    </message>
    <message>
        <source>Batch Rec</source>
        <translation>一括記録</translation>
    </message>
    <message>
        <source>Timer Reset</source>
        <translation>タイマーリセット</translation>
    </message>
</context>
<context>
    <name>TExcelOutput</name>
    <message>
        <source>Deleted to the beginning of the cell range. Do you want to delete more?</source>
        <translation>セル範囲の先頭まで削除しました。さらに削除しますか？</translation>
    </message>
    <message>
        <source>Deleted to the top of the cell. Cannot delete any more</source>
        <translation>セルの先頭まで削除しました。これ以上削除できません</translation>
    </message>
</context>
<context>
    <name>TMeasureNameDispFrme</name>
    <message>
        <source>Disconn</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
</context>
<context>
    <name>TMeasureOperationFrme</name>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>TMsgBoxDialog</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>TPaste</name>
    <message>
        <source>Please set the application to record.</source>
        <translation>記録するアプリケーションを設定してください。</translation>
    </message>
    <message>
        <source>Application Not Set</source>
        <translation>アプリケーション未設定</translation>
    </message>
    <message>
        <source>Keystroke output needs an X11 display (an X server or XWayland), and none is available. Nothing was typed.</source>
        <translation>キー入力出力にはX11ディスプレイ（XサーバーまたはXWayland）が必要ですが、利用できません。何も入力されませんでした。</translation>
    </message>
    <message>
        <source>Keystroke Output Not Possible</source>
        <translation>キー入力出力ができません</translation>
    </message>
</context>
<context>
    <name>TProductInfoList</name>
    <message>
        <source>verlowireless</source>
        <translation>verlowireless</translation>
    </message>
    <message>
        <source>Verlo caliper(RW sereis)</source>
        <translation>Verlo ノギス（RWシリーズ）</translation>
    </message>
    <message>
        <source>verlowired</source>
        <translation>verlowired</translation>
    </message>
    <message>
        <source>Verlo Caliper(C series wired)</source>
        <translation>Verlo ノギス（Cシリーズ 有線）</translation>
    </message>
    <message>
        <source>Cハイトゲージ</source>
        <translation>Cハイトゲージ</translation>
    </message>
    <message>
        <source>Verlo Height gauge(C series wired)</source>
        <translation>Verlo ハイトゲージ（Cシリーズ 有線）</translation>
    </message>
    <message>
        <source>HGT-75C</source>
        <translation>HGT-75C</translation>
    </message>
    <message>
        <source>Verlo Multi Height Gauge(N Series)</source>
        <translation>Verlo マルチハイトゲージ（Nシリーズ）</translation>
    </message>
    <message>
        <source>Verlocaliper</source>
        <translation>Verlocaliper</translation>
    </message>
    <message>
        <source>Verlo caliper(N series)</source>
        <translation>Verlo ノギス（Nシリーズ）</translation>
    </message>
    <message>
        <source>LinkPodLPD-C01</source>
        <translation>LinkPodLPD-C01</translation>
    </message>
    <message>
        <source>Vexa Caliper(LinkPod)forWin7-8</source>
        <translation>Vexa ノギス（LinkPod）Win7-8用</translation>
    </message>
    <message>
        <source>Vexa Caliper(LinkPod)forWin10</source>
        <translation>Vexa ノギス（LinkPod）Win10用</translation>
    </message>
    <message>
        <source>53_caliper</source>
        <translation>53_caliper</translation>
    </message>
    <message>
        <source>Nordal Digital Caliper (RS-232C)</source>
        <translation>Nordal デジタルノギス（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_caliper</source>
        <translation>wireless_caliper</translation>
    </message>
    <message>
        <source>Nordal Digital Caliper (Wireless)</source>
        <translation>Nordal デジタルノギス（無線）</translation>
    </message>
    <message>
        <source>verlorwmicro</source>
        <translation>verlorwmicro</translation>
    </message>
    <message>
        <source>Verlo micrometer(RW series)</source>
        <translation>Verlo マイクロメータ（RWシリーズ）</translation>
    </message>
    <message>
        <source>Verlomicro</source>
        <translation>Verlomicro</translation>
    </message>
    <message>
        <source>Verlo micrometer(N series)</source>
        <translation>Verlo マイクロメータ（Nシリーズ）</translation>
    </message>
    <message>
        <source>54_micrometer</source>
        <translation>54_micrometer</translation>
    </message>
    <message>
        <source>Nordal Digital Micrometer (RS-232C)</source>
        <translation>Nordal デジタルマイクロメータ（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_micrometer</source>
        <translation>wireless_micrometer</translation>
    </message>
    <message>
        <source>Nordal Digital Micrometer (Wireless)</source>
        <translation>Nordal デジタルマイクロメータ（無線）</translation>
    </message>
    <message>
        <source>verlothreemicro</source>
        <translation>verlothreemicro</translation>
    </message>
    <message>
        <source>Verlo three-point micrometer</source>
        <translation>Verlo 三点マイクロメータ</translation>
    </message>
    <message>
        <source>KTI122RW</source>
        <translation>KTI122RW</translation>
    </message>
    <message>
        <source>KTI-xx2RW series</source>
        <translation>KTI-xx2RWシリーズ</translation>
    </message>
    <message>
        <source>KTI121RH</source>
        <translation>KTI121RH</translation>
    </message>
    <message>
        <source>KTI-xx1RW seires</source>
        <translation>KTI-xx1RWシリーズ</translation>
    </message>
    <message>
        <source>KTI-RH</source>
        <translation>KTI-RH</translation>
    </message>
    <message>
        <source>RH Series wired</source>
        <translation>RHシリーズ 有線</translation>
    </message>
    <message>
        <source>KDM-2080RF_Wireless</source>
        <translation>KDM-2080RF_Wireless</translation>
    </message>
    <message>
        <source>KDM-2080RF（Wireless）</source>
        <translation>KDM-2080RF（無線）</translation>
    </message>
    <message>
        <source>KDM-2080RF_Wired</source>
        <translation>KDM-2080RF_Wired</translation>
    </message>
    <message>
        <source>KDM-2080RF（Wired）</source>
        <translation>KDM-2080RF（有線）</translation>
    </message>
    <message>
        <source>KPD-LCD</source>
        <translation>KPD-LCD</translation>
    </message>
    <message>
        <source>LCD Display for KPD</source>
        <translation>KPD用 LCD表示器</translation>
    </message>
    <message>
        <source>KTI-410A1</source>
        <translation>KTI-410A1</translation>
    </message>
    <message>
        <source>KTI-410 series</source>
        <translation>KTI-410シリーズ</translation>
    </message>
    <message>
        <source>KTI-PRA1</source>
        <translation>KTI-PRA1</translation>
    </message>
    <message>
        <source>KTI-PRA2</source>
        <translation>KTI-PRA2</translation>
    </message>
    <message>
        <source>KTI-PRAN</source>
        <translation>KTI-PRAN</translation>
    </message>
    <message>
        <source>55_indicator</source>
        <translation>55_indicator</translation>
    </message>
    <message>
        <source>Nordal Digital Indicator (RS-232C)</source>
        <translation>Nordal デジタルインジケータ（RS-232C）</translation>
    </message>
    <message>
        <source>wireless_indicator</source>
        <translation>wireless_indicator</translation>
    </message>
    <message>
        <source>Nordal Digital Indicator (Wireless)</source>
        <translation>Nordal デジタルインジケータ（無線）</translation>
    </message>
    <message>
        <source>KTT-520A1</source>
        <translation>KTT-520A1</translation>
    </message>
    <message>
        <source>KTT-520 series</source>
        <translation>KTT-520シリーズ</translation>
    </message>
    <message>
        <source>KTT-RF_Wireless</source>
        <translation>KTT-RF_Wireless</translation>
    </message>
    <message>
        <source>KTT-RF Series(Wireless)</source>
        <translation>KTT-RFシリーズ（無線）</translation>
    </message>
    <message>
        <source>KTT-RF</source>
        <translation>KTT-RF</translation>
    </message>
    <message>
        <source>KTT-RF Series(Wired)</source>
        <translation>KTT-RFシリーズ（有線）</translation>
    </message>
    <message>
        <source>TL-QXY</source>
        <translation>TL-QXY</translation>
    </message>
    <message>
        <source>Tiltara TL-QXY Series</source>
        <translation>Tiltara TL-QXYシリーズ</translation>
    </message>
    <message>
        <source>TL-Q4R</source>
        <translation>TL-Q4R</translation>
    </message>
    <message>
        <source>Tiltara TL-Q4R</source>
        <translation>Tiltara TL-Q4R</translation>
    </message>
    <message>
        <source>TL-Q3</source>
        <translation>TL-Q3</translation>
    </message>
    <message>
        <source>Tiltara TL-Q3</source>
        <translation>Tiltara TL-Q3</translation>
    </message>
    <message>
        <source>TL-Q2R</source>
        <translation>TL-Q2R</translation>
    </message>
    <message>
        <source>Tiltara TL-Q2R</source>
        <translation>Tiltara TL-Q2R</translation>
    </message>
    <message>
        <source>TL-c</source>
        <translation>TL-c</translation>
    </message>
    <message>
        <source>Tiltara TL-c Series</source>
        <translation>Tiltara TL-cシリーズ</translation>
    </message>
    <message>
        <source>TL-cXY</source>
        <translation>TL-cXY</translation>
    </message>
    <message>
        <source>Tiltara TL-cXY</source>
        <translation>Tiltara TL-cXY</translation>
    </message>
    <message>
        <source>TL-nano</source>
        <translation>TL-nano</translation>
    </message>
    <message>
        <source>Tiltara TL-nano</source>
        <translation>Tiltara TL-nano</translation>
    </message>
    <message>
        <source>LinkPodLPD-L01</source>
        <translation>LinkPodLPD-L01</translation>
    </message>
    <message>
        <source>LinkPod LPD-L01</source>
        <translation>LinkPod LPD-L01</translation>
    </message>
    <message>
        <source>TL-V5</source>
        <translation>TL-V5</translation>
    </message>
    <message>
        <source>TL-V5(Transmitter・Indicator)</source>
        <translation>TL-V5（発信器・表示器）</translation>
    </message>
    <message>
        <source>AG-270 ABS表示赤色</source>
        <translation>AG-270 ABS表示赤色</translation>
    </message>
    <message>
        <source>Tiltara AG-270 ABS Display Red</source>
        <translation>Tiltara AG-270 ABS表示 赤色</translation>
    </message>
    <message>
        <source>AG-270 ABS表示黄色</source>
        <translation>AG-270 ABS表示黄色</translation>
    </message>
    <message>
        <source>Tiltara AG-270 ABS Display Yellow</source>
        <translation>Tiltara AG-270 ABS表示 黄色</translation>
    </message>
    <message>
        <source>AG-45XY</source>
        <translation>AG-45XY</translation>
    </message>
    <message>
        <source>Tiltara AG-45XY</source>
        <translation>Tiltara AG-45XY</translation>
    </message>
    <message>
        <source>AG-15XY</source>
        <translation>AG-15XY</translation>
    </message>
    <message>
        <source>Tiltara AG-15 Series</source>
        <translation>Tiltara AG-15シリーズ</translation>
    </message>
    <message>
        <source>AGRXY_Wireless</source>
        <translation>AGRXY_Wireless</translation>
    </message>
    <message>
        <source>Tiltara AG-**XY* Series（Wireless）</source>
        <translation>Tiltara AG-**XY*シリーズ（無線）</translation>
    </message>
    <message>
        <source>AGRXY_Wired</source>
        <translation>AGRXY_Wired</translation>
    </message>
    <message>
        <source>Tiltara AG-**XY* Series（Wired）</source>
        <translation>Tiltara AG-**XY*シリーズ（有線）</translation>
    </message>
    <message>
        <source>SB-270R</source>
        <translation>SB-270R</translation>
    </message>
    <message>
        <source>Slant Block SB-270R</source>
        <translation>スラントブロック SB-270R</translation>
    </message>
</context>
<context>
    <name>TUpdateOffer</name>
    <message>
        <source>Download aborted</source>
        <translation>ダウンロードを中止しました</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>ダウンロードに失敗しました</translation>
    </message>
</context>
<context>
    <name>davro::TAppSelectFrm</name>
    <message>
        <source>Application Selection Screen</source>
        <translation>アプリケーション選択画面</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>davro::TApplicationSettingsPage</name>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>ENGLISH</source>
        <translation>ENGLISH</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Configure basic application settings</source>
        <translation>アプリケーションの基本設定を行います</translation>
    </message>
    <message>
        <source>Configuration Import</source>
        <translation>設定インポート</translation>
    </message>
    <message>
        <source>Import application configuration file</source>
        <translation>アプリケーションの設定ファイルをインポートします</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Style Change</source>
        <translation>スタイル変更</translation>
    </message>
    <message>
        <source>Set application style</source>
        <translation>アプリケーションのスタイルを設定します</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Set language</source>
        <translation>言語を設定します</translation>
    </message>
    <message>
        <source>Help Setting</source>
        <translation>ヘルプ設定</translation>
    </message>
    <message>
        <source>Set whether to display the help screen</source>
        <translation>ヘルプ画面を表示するかどうかを設定します</translation>
    </message>
    <message>
        <source>Displays the connection procedure.</source>
        <translation>接続手順を表示する</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Set application version</source>
        <translation>アプリケーションのバージョンを設定します</translation>
    </message>
    <message>
        <source>Automatic Update</source>
        <translation>自動更新</translation>
    </message>
    <message>
        <source>Update automatically</source>
        <translation>自動的に更新する</translation>
    </message>
    <message>
        <source>Version Information</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Version：</source>
        <translation>バージョン：</translation>
    </message>
    <message>
        <source>Version Update</source>
        <translation>バージョン更新</translation>
    </message>
    <message>
        <source>Update application version</source>
        <translation>アプリケーションのバージョンを更新します</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Initialization</source>
        <translation>初期化</translation>
    </message>
    <message>
        <source>Initialize application settings</source>
        <translation>アプリケーションの設定を初期化します</translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation>ネットワーク設定</translation>
    </message>
    <message>
        <source>Set up the proxy server</source>
        <translation>プロキシサーバーを設定します</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>davro::TBLESelectFrm</name>
    <message>
        <source>BLE Device Search</source>
        <translation>BLEデバイス検索</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Search Start</source>
        <translation>検索開始</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>No Bluetooth adapter was found on this computer. Connect one and search again.</source>
        <translation>このコンピューターにBluetoothアダプターが見つかりません。アダプターを接続してから、もう一度検索してください。</translation>
    </message>
    <message>
        <source>The Bluetooth adapter is switched off. Switch it on (bluetoothctl power on) and search again.</source>
        <translation>Bluetoothアダプターがオフになっています。オンにして（bluetoothctl power on）、もう一度検索してください。</translation>
    </message>
</context>
<context>
    <name>davro::TConnectHelp</name>
    <message>
        <source>ConnectHelp</source>
        <translation>接続ヘルプ</translation>
    </message>
    <message>
        <source>Connection method The help screen can be enabled / disabled in the help settings of the application settings.</source>
        <translation>接続方法 ヘルプ画面の表示／非表示は、アプリケーション設定のヘルプ設定で切り替えられます。</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>The PC needs a Bluetooth adapter that supports Bluetooth LE, switched on. Check it and switch it on with:</source>
        <translation>PCにはBluetooth LE対応のBluetoothアダプターが必要で、オンになっている必要があります。次のコマンドで確認し、オンにします：</translation>
    </message>
    <message>
        <source>Do not pair the instrument with the PC: DAVRO finds it by its own search.</source>
        <translation>測定器をPCとペアリングしないでください。DAVROが自身の検索で見つけます。</translation>
    </message>
    <message>
        <source>Close the settings with OK and press Connect in the DAVRO window.</source>
        <translation>設定をOKで閉じ、DAVROの画面で［接続］を押します。</translation>
    </message>
    <message>
        <source>Press Disconnect in the DAVRO window to end the connection. Press Connect to connect again.</source>
        <translation>接続を終了するには、DAVROの画面で［切断］を押します。再接続するには［接続］を押します。</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Plug the wireless receiver (the ANT USB stick) into a USB port of the PC.</source>
        <translation>無線レシーバー（ANT USBスティック）をPCのUSBポートに差し込みます。</translation>
    </message>
    <message>
        <source>On Linux the receiver needs no driver installation. DAVRO reaches it through the wireless access library for Linux (libMWL.so), which must lie beside the DAVRO program together with the ANT USB stick support it relies on.</source>
        <translation>Linuxではレシーバーのドライバーのインストールは不要です。DAVROはLinux用の無線アクセスライブラリ（libMWL.so）を通じてレシーバーを使います。このライブラリは、それが必要とするANT USBスティックのサポートと共に、DAVROのプログラムと同じ場所に置く必要があります。</translation>
    </message>
    <message>
        <source>Your user must be allowed to open the USB stick. Check that the stick is listed; if DAVRO does not find it, ask your administrator for a udev rule that lets the logged-in user open it (TAG+=&quot;uaccess&quot;), then plug the stick in again:</source>
        <translation>ご使用のユーザーがUSBスティックを開ける必要があります。スティックが一覧に表示されることを確認してください。DAVROがスティックを見つけられない場合は、ログイン中のユーザーがスティックを開けるudevルール（TAG+=&quot;uaccess&quot;）を管理者に依頼し、スティックを差し直してください：</translation>
    </message>
    <message>
        <source>Ready: the library is found and the stick is listed.</source>
        <translation>準備完了：ライブラリが見つかり、スティックが一覧に表示されています。</translation>
    </message>
    <message>
        <source>Not ready: DAVRO reports that the library was not found, or never reports an ANT instrument present.</source>
        <translation>準備未完了：DAVROが「ライブラリが見つからない」と報告するか、ANT測定器を一度も検出しない状態です。</translation>
    </message>
    <message>
        <source>Add the instrument on the Instrument page of the settings and choose its product.</source>
        <translation>設定の［測定器］ページで測定器を追加し、製品を選択します。</translation>
    </message>
    <message>
        <source>DAVRO gives each new ANT instrument the next ANT device number by itself (1 gives 0001, 2 gives 0002). The same number must never be used by two instruments.</source>
        <translation>DAVROは新しいANT測定器ごとに次のANTデバイス番号を自動で割り当てます（1は0001、2は0002）。同じ番号を2台の測定器で使うことはできません。</translation>
    </message>
    <message>
        <source>Check the channel number in the column &quot;ANT Ch&quot;. It is 1 unless changed, and it must be the same in DAVRO and on the instrument.</source>
        <translation>「ANT Ch」列のチャンネル番号を確認します。変更しない限り1で、DAVROと測定器で同じでなければなりません。</translation>
    </message>
    <message>
        <source>Open the menu of the caliper and switch data transfer on. The display then shows &quot;----&quot;.</source>
        <translation>ノギスのメニューを開き、データ転送をオンにします。表示が「----」になります。</translation>
    </message>
    <message>
        <source>Press the send button until the radio mark on the display blinks.</source>
        <translation>表示の無線マークが点滅するまで送信ボタンを押します。</translation>
    </message>
    <message>
        <source>While the radio mark blinks fast, press Connect in the DAVRO window.</source>
        <translation>無線マークが速く点滅している間に、DAVROの画面で［接続］を押します。</translation>
    </message>
    <message>
        <source>When the connection is made, the icon of the instrument in the device list turns green.</source>
        <translation>接続されると、デバイス一覧の測定器のアイコンが緑色になります。</translation>
    </message>
    <message>
        <source>5-2.Real-time mode: with real-time mode on, DAVRO shows the values of the instrument continuously.</source>
        <translation>5-2.リアルタイムモード：リアルタイムモードをオンにすると、DAVROは測定器の値を連続して表示します。</translation>
    </message>
    <message>
        <source>5-3.Disconnect: press Disconnect in the DAVRO window.</source>
        <translation>5-3.切断：DAVROの画面で［切断］を押します。</translation>
    </message>
    <message>
        <source>5-4.Reconnect: make the radio mark blink again as in step 3, then press Connect.</source>
        <translation>5-4.再接続：手順3と同様に無線マークを再び点滅させ、［接続］を押します。</translation>
    </message>
    <message>
        <source>Switch data transfer on with the PRESET button of the micrometer, as its manual describes.</source>
        <translation>マイクロメータの取扱説明書に従い、PRESETボタンでデータ転送をオンにします。</translation>
    </message>
    <message>
        <source>Press the DATA button until the radio mark on the display blinks.</source>
        <translation>表示の無線マークが点滅するまでDATAボタンを押します。</translation>
    </message>
    <message>
        <source>Switch data transfer on with the PRESET button of the indicator, as its manual describes.</source>
        <translation>インジケータの取扱説明書に従い、PRESETボタンでデータ転送をオンにします。</translation>
    </message>
    <message>
        <source>1.Ready</source>
        <translation>1.準備</translation>
    </message>
    <message>
        <source>2. Product selection / ANT DevNo / CH confirmation</source>
        <translation>2. 製品選択／ANT DevNo／CH確認</translation>
    </message>
    <message>
        <source>3.Measuring instrument settings</source>
        <translation>3.測定器の設定</translation>
    </message>
    <message>
        <source>4.Connect</source>
        <translation>4.接続</translation>
    </message>
    <message>
        <source>5.Data transfer</source>
        <translation>5.データ転送</translation>
    </message>
    <message>
        <source>Do not pair the adapter box with the PC: DAVRO finds it by its own search.</source>
        <translation>アダプターボックスをPCとペアリングしないでください。DAVROが自身の検索で見つけます。</translation>
    </message>
    <message>
        <source>Connect the caliper to the adapter box and switch the box on. Then press &quot;BLE search&quot; on the Instrument page of the settings.</source>
        <translation>ノギスをアダプターボックスに接続し、ボックスの電源を入れます。次に設定の［測定器］ページで「BLE検索」を押します。</translation>
    </message>
    <message>
        <source>Other connections on Linux: the adapter box on its USB cable needs the udev rule that comes with DAVRO, installed once as /etc/udev/rules.d/60-davro-hid.rules; plug the box in again afterwards:</source>
        <translation>Linuxでのその他の接続：USBケーブルで接続するアダプターボックスには、DAVRO付属のudevルールを/etc/udev/rules.d/60-davro-hid.rulesとして一度インストールする必要があります。その後ボックスを差し直してください：</translation>
    </message>
    <message>
        <source>An adapter box that connects as a Bluetooth serial port is paired once, and a serial port is bound to it; /dev/rfcomm0 then gets a COM number like any serial port:</source>
        <translation>Bluetoothシリアルポートとして接続するアダプターボックスは、一度ペアリングし、シリアルポートを割り当てます。その後/dev/rfcomm0には他のシリアルポートと同様にCOM番号が付きます：</translation>
    </message>
    <message>
        <source>Serial ports (cables, USB serial adapters and /dev/rfcomm*) belong to the group dialout. Add your user to it once and log in again:</source>
        <translation>シリアルポート（ケーブル、USBシリアルアダプター、/dev/rfcomm*）はdialoutグループに属します。ご使用のユーザーを一度このグループに追加し、ログインし直してください：</translation>
    </message>
    <message>
        <source>In the window &quot;BLE Device Search&quot; press &quot;Search Start&quot;. For 10 seconds DAVRO lists the address of every adapter box it hears, in the form AA:BB:CC:DD:EE:FF.</source>
        <translation>「BLEデバイス検索」画面で「検索開始」を押します。DAVROは10秒間、受信したアダプターボックスのアドレスをAA:BB:CC:DD:EE:FFの形式で一覧表示します。</translation>
    </message>
    <message>
        <source>Choose the address of your box and press OK, or double-click it. The address is entered in the column &quot;BLE Device Address&quot;.</source>
        <translation>お使いのボックスのアドレスを選んでOKを押すか、ダブルクリックします。アドレスは「BLEデバイスアドレス」列に入力されます。</translation>
    </message>
    <message>
        <source>Real-time mode of the box: with it on, the box sends the value of the caliper all the time; with it off, the box sends only when its switch is pressed.</source>
        <translation>ボックスのリアルタイムモード：オンのときはノギスの値を常に送信し、オフのときはボックスのスイッチを押したときだけ送信します。</translation>
    </message>
    <message>
        <source>The LED of the box changes its colour when the connection is made; the manual of the box lists what each colour means.</source>
        <translation>接続されるとボックスのLEDの色が変わります。各色の意味はボックスの取扱説明書を参照してください。</translation>
    </message>
    <message>
        <source>Press the switch on the box to send the value of the caliper.</source>
        <translation>ボックスのスイッチを押すとノギスの値が送信されます。</translation>
    </message>
    <message>
        <source>With real-time mode off, the box goes to sleep when it is not used. Press its switch to wake it before you connect again.</source>
        <translation>リアルタイムモードがオフの場合、使用しないとボックスはスリープします。再接続する前にスイッチを押して起動してください。</translation>
    </message>
    <message>
        <source>Switch the instrument on. Then press &quot;BLE search&quot; on the Instrument page of the settings.</source>
        <translation>測定器の電源を入れます。次に設定の［測定器］ページで「BLE検索」を押します。</translation>
    </message>
    <message>
        <source>In the window &quot;BLE Device Search&quot; press &quot;Search Start&quot;. For 10 seconds DAVRO lists the address of every instrument it hears.</source>
        <translation>「BLEデバイス検索」画面で「検索開始」を押します。DAVROは10秒間、受信した測定器のアドレスを一覧表示します。</translation>
    </message>
    <message>
        <source>Choose the address of your instrument and press OK, or double-click it. The address is entered in the column &quot;BLE Device Address&quot;.</source>
        <translation>お使いの測定器のアドレスを選んでOKを押すか、ダブルクリックします。アドレスは「BLEデバイスアドレス」列に入力されます。</translation>
    </message>
    <message>
        <source>Once connected, the instrument sends its values all the time.</source>
        <translation>接続されると、測定器は値を常に送信します。</translation>
    </message>
    <message>
        <source>The instrument switches itself off after a while without use (auto power-off). Switch it on again, then press Connect.</source>
        <translation>測定器はしばらく使用しないと自動的に電源が切れます（オートパワーオフ）。電源を入れ直してから［接続］を押してください。</translation>
    </message>
    <message>
        <source>In the advanced settings of the test indicator, choose the simple Bluetooth mode.</source>
        <translation>テストインジケータの詳細設定で、簡易Bluetoothモードを選択します。</translation>
    </message>
    <message>
        <source>Switch the test indicator on.</source>
        <translation>テストインジケータの電源を入れます。</translation>
    </message>
    <message>
        <source>Switch the Bluetooth of the test indicator on.</source>
        <translation>テストインジケータのBluetoothをオンにします。</translation>
    </message>
    <message>
        <source>Then press &quot;BLE search&quot; on the Instrument page of the settings.</source>
        <translation>次に設定の［測定器］ページで「BLE検索」を押します。</translation>
    </message>
    <message>
        <source>Press the record button of the test indicator to send a value.</source>
        <translation>テストインジケータの記録ボタンを押すと値が送信されます。</translation>
    </message>
    <message>
        <source>With real-time mode on, DAVRO shows the values of the test indicator continuously.</source>
        <translation>リアルタイムモードをオンにすると、DAVROはテストインジケータの値を連続して表示します。</translation>
    </message>
    <message>
        <source>2.Search</source>
        <translation>2.検索</translation>
    </message>
    <message>
        <source>3.Connect</source>
        <translation>3.接続</translation>
    </message>
    <message>
        <source>4.Disconnect</source>
        <translation>4.切断</translation>
    </message>
    <message>
        <source>1.Ready(1/2)</source>
        <translation>1.準備(1/2)</translation>
    </message>
    <message>
        <source>1.Ready(2/2)</source>
        <translation>1.準備(2/2)</translation>
    </message>
    <message>
        <source>5-1.Send</source>
        <translation>5-1.送信</translation>
    </message>
    <message>
        <source>Note.ANT communication cannot be performed even after waking up from sleep when the computer is put to sleep. Please close DAVRO once and start over again.</source>
        <translation>注意.コンピューターがスリープすると、スリープから復帰してもANT通信はできません。DAVROを一度終了し、最初からやり直してください。</translation>
    </message>
    <message>
        <source>Press and hold the MENU key on the measuring instrument to return to the measured value display screen. Press the submit button to transfer the data.</source>
        <translation>測定器のMENUキーを長押しして測定値表示画面に戻ります。送信ボタンを押すとデータが転送されます。</translation>
    </message>
    <message>
        <source>Press and hold the MENU key on the measuring instrument to return to the measured value display screen. Press the H TOL button to transfer the data.</source>
        <translation>測定器のMENUキーを長押しして測定値表示画面に戻ります。H TOLボタンを押すとデータが転送されます。</translation>
    </message>
    <message>
        <source>Press and hold the MENU key on the measuring instrument to return to the measured value display screen. Press the DATA button to transfer the data.</source>
        <translation>測定器のMENUキーを長押しして測定値表示画面に戻ります。DATAボタンを押すとデータが転送されます。</translation>
    </message>
</context>
<context>
    <name>davro::TForm1</name>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>キーボード</translation>
    </message>
    <message>
        <source>The settings file could not be read. It was kept as %1, and the program starts with the default settings.</source>
        <translation>設定ファイルを読み込めませんでした。ファイルは%1として保存されています。初期設定で起動します。</translation>
    </message>
    <message>
        <source>Settings File Error</source>
        <translation>設定ファイルエラー</translation>
    </message>
    <message>
        <source>The settings file could not be read and could not be set aside. The program starts with the default settings and does not write over %1.</source>
        <translation>設定ファイルを読み込めず、退避することもできませんでした。初期設定で起動し、%1は上書きしません。</translation>
    </message>
    <message>
        <source>HOLD</source>
        <translation>HOLD</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>PRESET</source>
        <translation>PRESET</translation>
    </message>
    <message>
        <source>ZERO</source>
        <translation>ゼロ</translation>
    </message>
    <message>
        <source>HALF</source>
        <translation>ハーフ</translation>
    </message>
    <message>
        <source>REFERENCE</source>
        <translation>REFERENCE</translation>
    </message>
    <message>
        <source>DIRECTION</source>
        <translation>DIRECTION</translation>
    </message>
    <message>
        <source>OPERATE</source>
        <translation>OPERATE</translation>
    </message>
    <message>
        <source>RESOLUTION</source>
        <translation>RESOLUTION</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>CLEAR</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>UNIT</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>RECORD</source>
        <translation>RECORD</translation>
    </message>
    <message>
        <source>ERASE</source>
        <translation>ERASE</translation>
    </message>
    <message>
        <source>ERASE FileError</source>
        <translation>ERASE FileError</translation>
    </message>
    <message>
        <source>Is it okay to delete all the values in the cell range of the measuring instrument?</source>
        <translation>測定器のセル範囲の値をすべて削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>ALL ERASE</source>
        <translation>ALL ERASE</translation>
    </message>
    <message>
        <source>One Line ERASE</source>
        <translation>One Line ERASE</translation>
    </message>
    <message>
        <source>WRITE POS RESET</source>
        <translation>WRITE POS RESET</translation>
    </message>
    <message>
        <source>NOT AN EXCEL REC</source>
        <translation>NOT AN EXCEL REC</translation>
    </message>
    <message>
        <source>NEW FILE CREATE</source>
        <translation>NEW FILE CREATE</translation>
    </message>
    <message>
        <source>NOT AN CSV REC</source>
        <translation>NOT AN CSV REC</translation>
    </message>
    <message>
        <source>Please drag files one by one.</source>
        <translation>ファイルは1つずつドラッグしてください。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Update application settings?</source>
        <translation>アプリケーション設定を更新しますか？</translation>
    </message>
    <message>
        <source>File Import</source>
        <translation>ファイルインポート</translation>
    </message>
    <message>
        <source>File import failed</source>
        <translation>ファイルのインポートに失敗しました</translation>
    </message>
    <message>
        <source>File Import Error</source>
        <translation>ファイルインポートエラー</translation>
    </message>
    <message>
        <source>No data is coming from the measuring instrument. Check the communication status of the measuring instrument or set Output Method to SET button.</source>
        <translation>測定器からデータが来ていません。測定器の通信状態を確認するか、出力方法をSETボタンに設定してください。</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>タイムアウト</translation>
    </message>
    <message>
        <source>Connecting to measuring instrument. Are you sure you want to disconnect?</source>
        <translation>測定器に接続中です。切断してもよろしいですか？</translation>
    </message>
    <message>
        <source>Recording of all measuring instruments is completed to the end.
Press OK to disconnect all measuring instruments.
If you press Cancel, overwrite recording will start from the first cell.</source>
        <translation>すべての測定器の記録が最後まで完了しました。
OKを押すと、すべての測定器を切断します。
キャンセルを押すと、最初のセルから上書き記録を開始します。</translation>
    </message>
    <message>
        <source>The sheet of device No.%1 was recorded to the end. The Excel sheet is changed.</source>
        <translation>測定器No.%1のシートは最後まで記録されました。Excelシートを切り替えます。</translation>
    </message>
</context>
<context>
    <name>davro::TForm_SoftUpdate</name>
    <message>
        <source>Downloading ...</source>
        <translation>ダウンロード中 ...</translation>
    </message>
</context>
<context>
    <name>davro::TMeasureAG45XYValueFrme</name>
    <message>
        <source>Measurement Display</source>
        <translation>測定表示</translation>
    </message>
</context>
<context>
    <name>davro::TMeasureValueFrme</name>
    <message>
        <source>Measurement Display</source>
        <translation>測定表示</translation>
    </message>
</context>
<context>
    <name>davro::TMultipleFrm</name>
    <message>
        <source>Cell range settings</source>
        <translation>セル範囲設定</translation>
    </message>
    <message>
        <source>Start cell</source>
        <translation>開始セル</translation>
    </message>
    <message>
        <source>End cell</source>
        <translation>終了セル</translation>
    </message>
    <message>
        <source>ULS</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>基準値</translation>
    </message>
    <message>
        <source>LLS</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Cell range setting start</source>
        <translation>セル範囲設定開始</translation>
    </message>
    <message>
        <source>Get cell range</source>
        <translation>セル範囲取得</translation>
    </message>
    <message>
        <source>Add line</source>
        <translation>行追加</translation>
    </message>
    <message>
        <source>Del line</source>
        <translation>行削除</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>No measurement device has been selected. Select the target to set.</source>
        <translation>測定器が選択されていません。設定する対象を選択してください。</translation>
    </message>
    <message>
        <source>range selection error</source>
        <translation>範囲選択エラー</translation>
    </message>
    <message>
        <source>Select the cell ranges in the spreadsheet program (several with the Ctrl key), save the workbook and close it. Then press &quot;Get cell range&quot;.</source>
        <translation>表計算ソフトでセル範囲を選択し（Ctrlキーで複数選択できます）、ブックを保存して閉じてください。その後「セル範囲取得」を押してください。</translation>
    </message>
    <message>
        <source>Excel file open failed.</source>
        <translation>Excelファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>ファイルオープンエラー</translation>
    </message>
    <message>
        <source>The output file has not been set for the selected measuring instrument.</source>
        <translation>選択した測定器の出力ファイルが設定されていません。</translation>
    </message>
    <message>
        <source>The workbook is still open in another program. Save it and close it there, then press &quot;Get cell range&quot; again: records cannot be written into a workbook that another program holds open.</source>
        <translation>ブックが別のプログラムで開かれたままです。そのプログラムでブックを保存して閉じてから、もう一度「セル範囲取得」を押してください。別のプログラムで開かれているブックには記録を書き込めません。</translation>
    </message>
    <message>
        <source>Failed to get cell range.</source>
        <translation>セル範囲の取得に失敗しました。</translation>
    </message>
</context>
<context>
    <name>davro::TNetworkFrm</name>
    <message>
        <source>Network settings</source>
        <translation>ネットワーク設定</translation>
    </message>
    <message>
        <source>Proxy server</source>
        <translation>プロキシサーバー</translation>
    </message>
    <message>
        <source>Do not use a proxy server</source>
        <translation>プロキシサーバーを使用しない</translation>
    </message>
    <message>
        <source>Use the system proxy settings</source>
        <translation>システムのプロキシ設定を使用する</translation>
    </message>
    <message>
        <source>Use a proxy server</source>
        <translation>プロキシサーバーを使用する</translation>
    </message>
    <message>
        <source>Address：</source>
        <translation>アドレス：</translation>
    </message>
    <message>
        <source>Port：</source>
        <translation>ポート：</translation>
    </message>
    <message>
        <source>Use credentials</source>
        <translation>認証を使用する</translation>
    </message>
    <message>
        <source>Account：</source>
        <translation>アカウント：</translation>
    </message>
    <message>
        <source>Password：</source>
        <translation>パスワード：</translation>
    </message>
    <message>
        <source>※The settings will be reflected by restarting DAVRO.</source>
        <translation>※設定はDAVROの再起動後に反映されます。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&apos;Please enter the host name or IP address&apos;</source>
        <translation>&apos;ホスト名またはIPアドレスを入力してください&apos;</translation>
    </message>
    <message>
        <source>Please enter a port number from 1 to 65535.</source>
        <translation>1から65535までのポート番号を入力してください。</translation>
    </message>
    <message>
        <source>Setting error</source>
        <translation>設定エラー</translation>
    </message>
</context>
<context>
    <name>davro::TProductSelectFrm</name>
    <message>
        <source>Vernier Caliper</source>
        <translation>ノギス</translation>
    </message>
    <message>
        <source>Micrometer</source>
        <translation>マイクロメータ</translation>
    </message>
    <message>
        <source>Three Points Micrometer</source>
        <translation>三点マイクロメータ</translation>
    </message>
    <message>
        <source>Digital Indicator</source>
        <translation>デジタルインジケータ</translation>
    </message>
    <message>
        <source>Test Indicator</source>
        <translation>テストインジケータ</translation>
    </message>
    <message>
        <source>Digital Level</source>
        <translation>デジタル水準器</translation>
    </message>
    <message>
        <source>Digital Angle Meter</source>
        <translation>デジタル角度計</translation>
    </message>
    <message>
        <source>Product Selection Screen</source>
        <translation>製品選択画面</translation>
    </message>
    <message>
        <source>Set the products displayed in the connection list</source>
        <translation>接続一覧に表示する製品を設定します</translation>
    </message>
    <message>
        <source>Product List</source>
        <translation>製品一覧</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>davro::TSettingFrm</name>
    <message>
        <source>Icon</source>
        <translation>アイコン</translation>
    </message>
    <message>
        <source>Measured background color</source>
        <translation>測定値背景色</translation>
    </message>
    <message>
        <source>Measured font color</source>
        <translation>測定値文字色</translation>
    </message>
    <message>
        <source>OK Color</source>
        <translation>OK色</translation>
    </message>
    <message>
        <source>NG Color</source>
        <translation>NG色</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Set colors</source>
        <translation>色を設定します</translation>
    </message>
    <message>
        <source>List of Instrument Settings</source>
        <translation>測定器設定一覧</translation>
    </message>
    <message>
        <source>Output Method</source>
        <translation>出力方法</translation>
    </message>
    <message>
        <source>Interval (unit)</source>
        <translation>間隔(単位)</translation>
    </message>
    <message>
        <source>Interval (num)</source>
        <translation>間隔(数値)</translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>List of instrument settings</source>
        <translation>測定器設定一覧</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx *.xlsm)</source>
        <translation>Excelブック (*.xlsx *.xlsm)</translation>
    </message>
    <message>
        <source>Failed to get the sheet name.</source>
        <translation>シート名の取得に失敗しました。</translation>
    </message>
    <message>
        <source>Excel sheet name acquisition error</source>
        <translation>Excelシート名取得エラー</translation>
    </message>
    <message>
        <source>Range selection error</source>
        <translation>範囲選択エラー</translation>
    </message>
    <message>
        <source>No measurement device has been selected. Select the target to set</source>
        <translation>測定器が選択されていません。設定する対象を選択してください</translation>
    </message>
    <message>
        <source>The output file has not been set for the selected measuring instrument.</source>
        <translation>選択した測定器の出力ファイルが設定されていません。</translation>
    </message>
    <message>
        <source>Excel file open failed.</source>
        <translation>Excelファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Error opening file</source>
        <translation>ファイルオープンエラー</translation>
    </message>
    <message>
        <source>Select the cell range in the spreadsheet program, save the workbook and close it. Then press &quot;Get cell range&quot;.</source>
        <translation>表計算ソフトでセル範囲を選択し、ブックを保存して閉じてください。その後「セル範囲取得」を押してください。</translation>
    </message>
    <message>
        <source>Start select cell range</source>
        <translation>セル範囲選択開始</translation>
    </message>
    <message>
        <source>The workbook is still open in another program. Save it and close it there, then press &quot;Get cell range&quot; again: records cannot be written into a workbook that another program holds open.</source>
        <translation>ブックが別のプログラムで開かれたままです。そのプログラムでブックを保存して閉じてから、もう一度「セル範囲取得」を押してください。別のプログラムで開かれているブックには記録を書き込めません。</translation>
    </message>
    <message>
        <source>Failed to get cell range.</source>
        <translation>セル範囲の取得に失敗しました。</translation>
    </message>
    <message>
        <source>Error get cell range.</source>
        <translation>セル範囲取得エラー</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Start sheet name</source>
        <translation>開始シート名</translation>
    </message>
    <message>
        <source>End Sheeｔ</source>
        <translation>終了シート</translation>
    </message>
    <message>
        <source>Output method</source>
        <translation>出力方法</translation>
    </message>
    <message>
        <source>Interval(sec)</source>
        <translation>間隔(秒)</translation>
    </message>
    <message>
        <source>Start Cell Range</source>
        <translation>開始セル範囲</translation>
    </message>
    <message>
        <source>End Cell Range</source>
        <translation>終了セル範囲</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>行列</translation>
    </message>
    <message>
        <source>Repeat Direct</source>
        <translation>繰り返し方向</translation>
    </message>
    <message>
        <source>Cell Spacing</source>
        <translation>セル間隔</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>EXCEL</source>
        <translation>EXCEL</translation>
    </message>
    <message>
        <source>Set EXCEL file</source>
        <translation>EXCELファイルを設定します</translation>
    </message>
    <message>
        <source>Get cell range</source>
        <translation>セル範囲取得</translation>
    </message>
    <message>
        <source>Cell range setting</source>
        <translation>セル範囲設定</translation>
    </message>
    <message>
        <source>Unable to register because the maximum number of registered measurement devices has been reached.</source>
        <translation>測定器の登録数が上限に達しているため、登録できません。</translation>
    </message>
    <message>
        <source>Registration Error</source>
        <translation>登録エラー</translation>
    </message>
    <message>
        <source>No. </source>
        <translation>No. </translation>
    </message>
    <message>
        <source>Deleted？</source>
        <translation>を削除しますか？</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>削除の確認</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>機種</translation>
    </message>
    <message>
        <source>COM Select Method</source>
        <translation>COM選択方法</translation>
    </message>
    <message>
        <source>Record Form</source>
        <translation>記録形式</translation>
    </message>
    <message>
        <source>GroupID</source>
        <translation>グループID</translation>
    </message>
    <message>
        <source>ChannelID</source>
        <translation>チャンネルID</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直接</translation>
    </message>
    <message>
        <source>ANT Dev No</source>
        <translation>ANTデバイス番号</translation>
    </message>
    <message>
        <source>BLE Device Address</source>
        <translation>BLEデバイスアドレス</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>測定器</translation>
    </message>
    <message>
        <source>Set instrument</source>
        <translation>測定器を設定します</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>BLE search</source>
        <translation>BLE検索</translation>
    </message>
    <message>
        <source>Output App</source>
        <translation>出力先アプリ</translation>
    </message>
    <message>
        <source>App Name</source>
        <translation>アプリ名</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Interval(min)</source>
        <translation>間隔(分)</translation>
    </message>
    <message>
        <source>Rectime</source>
        <translation>記録時刻</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>キーボード</translation>
    </message>
    <message>
        <source>Select App</source>
        <translation>アプリ選択</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>Configure screen display</source>
        <translation>画面表示を設定します</translation>
    </message>
    <message>
        <source>List of Instrument settings</source>
        <translation>測定器設定一覧</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>全般設定</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>出力設定</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Keyborad</source>
        <translation>キーボード</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>表示設定</translation>
    </message>
    <message>
        <source>Shortcut Key</source>
        <translation>ショートカットキー</translation>
    </message>
    <message>
        <source>Measurement Settings</source>
        <translation>測定設定</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>公差</translation>
    </message>
    <message>
        <source>Setting Form</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>COM number is not selected.</source>
        <translation>COM番号が選択されていません。</translation>
    </message>
    <message>
        <source>Insufficient settings error</source>
        <translation>設定不足エラー</translation>
    </message>
    <message>
        <source>BLE device number is not set. Please search with the BLE dev search button.</source>
        <translation>BLEデバイス番号が設定されていません。BLE検索ボタンで検索してください。</translation>
    </message>
    <message>
        <source>Please set the application to record.</source>
        <translation>記録するアプリケーションを設定してください。</translation>
    </message>
    <message>
        <source>Application Not Set</source>
        <translation>アプリケーション未設定</translation>
    </message>
    <message>
        <source>No set</source>
        <translation>未設定</translation>
    </message>
    <message>
        <source>Select the target instrument</source>
        <translation>対象の測定器を選択してください</translation>
    </message>
    <message>
        <source>Set the recording method to EXCEL in the instrument settings.</source>
        <translation>測定器設定で記録方法をEXCELにしてください。</translation>
    </message>
    <message>
        <source>Set the destination file for the Excel record.</source>
        <translation>Excel記録の出力先ファイルを設定してください。</translation>
    </message>
    <message>
        <source>Bluetooth LE is not available. Please connect a Bluetooth adapter and switch it on.</source>
        <translation>Bluetooth LEを使用できません。Bluetoothアダプターを接続して電源を入れてください。</translation>
    </message>
    <message>
        <source>Bluetooth LE not available</source>
        <translation>Bluetooth LE使用不可</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>ミリ秒</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>分</translation>
    </message>
    <message>
        <source>RecBtn</source>
        <translation>記録ボタン</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>時間間隔</translation>
    </message>
    <message>
        <source>SET Button</source>
        <translation>SETボタン</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Col</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>逆方向</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>順方向</translation>
    </message>
    <message>
        <source>Designated App</source>
        <translation>指定アプリ</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>プラス</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>マイナス</translation>
    </message>
    <message>
        <source>Failed to register shortcut key</source>
        <translation>ショートカットキーの登録に失敗しました</translation>
    </message>
    <message>
        <source>Shortcut key registration error</source>
        <translation>ショートカットキー登録エラー</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Batch recording</source>
        <translation>一括記録</translation>
    </message>
    <message>
        <source>Selection switching</source>
        <translation>選択切替</translation>
    </message>
    <message>
        <source>Tol NG</source>
        <translation>公差NG</translation>
    </message>
    <message>
        <source>Receive OK</source>
        <translation>受信OK</translation>
    </message>
    <message>
        <source>Record OK</source>
        <translation>記録OK</translation>
    </message>
    <message>
        <source>Measured Voice</source>
        <translation>測定値読み上げ</translation>
    </message>
    <message>
        <source>Read Interval(min)</source>
        <translation>読み上げ間隔(分)</translation>
    </message>
    <message>
        <source>Set sound</source>
        <translation>サウンドを設定します</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>ULS</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>NominalValue</source>
        <translation>基準値</translation>
    </message>
    <message>
        <source>LLS</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Set tolerance</source>
        <translation>公差を設定します</translation>
    </message>
    <message>
        <source>Multi-cell tol setting</source>
        <translation>複数セル公差設定</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>ソフトウェアの更新</translation>
    </message>
    <message>
        <source>Download stopped.</source>
        <translation>ダウンロードを中止しました。</translation>
    </message>
    <message>
        <source>Download failed.</source>
        <translation>ダウンロードに失敗しました。</translation>
    </message>
    <message>
        <source>The application is up to date.</source>
        <translation>アプリケーションは最新です。</translation>
    </message>
    <message>
        <source>The server could not be accessed because of Proxy setting failed.</source>
        <translation>プロキシ設定に誤りがあるため、サーバーにアクセスできませんでした。</translation>
    </message>
    <message>
        <source>The server could not be accessed or the file could not be found.</source>
        <translation>サーバーにアクセスできないか、ファイルが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Initialize application settings?</source>
        <translation>アプリケーションの設定を初期化しますか？</translation>
    </message>
    <message>
        <source>Confirm Application Initialization</source>
        <translation>アプリケーション初期化の確認</translation>
    </message>
    <message>
        <source>File import failed</source>
        <translation>ファイルのインポートに失敗しました</translation>
    </message>
    <message>
        <source>File Import Error</source>
        <translation>ファイルインポートエラー</translation>
    </message>
    <message>
        <source>File export is complete.Stored in [/DAVRO.data/setting] folder</source>
        <translation>ファイルのエクスポートが完了しました。[/DAVRO.data/setting]フォルダに保存されています。</translation>
    </message>
    <message>
        <source>File export is complete</source>
        <translation>ファイルのエクスポート完了</translation>
    </message>
    <message>
        <source>No instrument is registered, so there is nothing to export.</source>
        <translation>測定器が登録されていないため、エクスポートするものがありません。</translation>
    </message>
    <message>
        <source>File Export</source>
        <translation>ファイルエクスポート</translation>
    </message>
    <message>
        <source>The settings file could not be written:
%1</source>
        <translation>設定ファイルを書き込めませんでした：
%1</translation>
    </message>
    <message>
        <source>File Export Error</source>
        <translation>ファイルエクスポートエラー</translation>
    </message>
    <message>
        <source>Factor</source>
        <translation>係数</translation>
    </message>
    <message>
        <source>COM Num</source>
        <translation>COM番号</translation>
    </message>
    <message>
        <source>Digits</source>
        <translation>桁数</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>基準</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>ANT Ch</source>
        <translation>ANT Ch</translation>
    </message>
    <message>
        <source>Direct</source>
        <comment>measuring direction</comment>
        <translation>方向</translation>
    </message>
</context>
<context>
    <name>davro::TSettingsGridPage</name>
    <message>
        <source>Set to defaults</source>
        <translation>初期値に戻す</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
</context>
<context>
    <name>davro::TSmallWindowPanel</name>
    <message>
        <source>Small window settings</source>
        <translation>小ウィンドウ設定</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>公差</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Command list</source>
        <translation>コマンドリスト</translation>
    </message>
</context>
<context>
    <name>davro::TSoftUpdateFrm</name>
    <message>
        <source>Software update</source>
        <translation>ソフトウェアの更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>davro::TToleranceSettingFrme</name>
    <message>
        <source>Tolerance Setting Group</source>
        <translation>公差設定</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Upper</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>基準値</translation>
    </message>
    <message>
        <source>Recording Form</source>
        <translation>記録形式</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>キーボード</translation>
    </message>
</context>
<context>
    <name>davro::TUpdateFrm</name>
    <message>
        <source>Software update</source>
        <translation>ソフトウェアの更新</translation>
    </message>
    <message>
        <source>New version found. Do you want to update?</source>
        <translation>新しいバージョンが見つかりました。更新しますか？</translation>
    </message>
    <message>
        <source>Click here for updates</source>
        <translation>更新内容はこちら</translation>
    </message>
    <message>
        <source>Yes(&amp;Y)</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>No(&amp;N)</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
</context>
</TS>
