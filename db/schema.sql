-- Kestrom database layout.
--
-- Run once into a new, empty file, followed by defaults.sql:
--     sqlite3 shop.s3db < db/schema.sql && sqlite3 shop.s3db < db/defaults.sql
-- (kestrom --create-db FILE does the same).
--
-- The program never creates or alters a table: it expects exactly these columns in
-- exactly this order. varchar(N) is the width the windows hold of a text value.
-- Flags and small codes are one-character texts, not integers.
--
-- There are deliberately no foreign keys and no unique constraints: rows are joined by
-- code text, and the windows test a code for a duplicate themselves before they insert.
-- The indexes at the end only speed up the lookups the windows make.
--
-- The file stays in the default rollback-journal mode: several workstations may share it
-- over a network share, where write-ahead logging does not work. Do not add a
-- journal_mode pragma here.

-- ---------------------------------------------------------------------------
-- Settings, counters, users
-- ---------------------------------------------------------------------------

-- The settings row. Exactly one row, of_id 1: readers take the first row, writers
-- address it by of_id 1.
create table prismsys (
    of_id          integer,
    of_default     varchar(1),
    of_no          varchar(3),
    of_name        varchar(80),
    of_branch      varchar(80),
    of_add1        varchar(80),
    of_add2        varchar(80),
    of_add3        varchar(80),
    of_add4        varchar(80),
    of_zip         varchar(5),
    of_add5        varchar(1),
    of_taxid       varchar(13),
    of_tel         varchar(25),
    of_fax         varchar(25),
    of_email       varchar(50),
    of_phead       varchar(1),
    of_state       varchar(1),
    prefix0        varchar(4),
    prefix1        varchar(4),
    prefix2        varchar(4),
    prefix3        varchar(4),
    prefix4        varchar(4),
    prefix5        varchar(4),
    prefix6        varchar(4),
    prefix7        varchar(4),
    prefix8        varchar(4),
    prefix9        varchar(4),
    line1          varchar(1),
    line2          varchar(1),
    line3          varchar(1),
    line4          varchar(1),
    line5          varchar(2),
    line6          varchar(2),
    line9          varchar(1),
    view1          varchar(1),
    view2          varchar(1),
    view3          varchar(1),
    view4          varchar(1),
    head1          varchar(80),
    head2          varchar(80),
    head3          varchar(80),
    head4          varchar(80),
    foot1          varchar(80),
    foot2          varchar(80),
    foot3          varchar(80),
    foot4          varchar(80),
    prn_top        real,
    prn_left       real,
    prn_c_top      real,
    prn_c_left     real,
    prn_preview    varchar(1),
    prn_logo       varchar(1),
    com_port       varchar(1),
    skin_business  varchar(1),
    skin_service   varchar(1),
    skin_rent      varchar(1),
    have_vat       varchar(1),
    type_vat       varchar(1),
    app_path       varchar(100),
    pack           varchar(20),
    pos_chk_stk    varchar(1),
    pos_print      varchar(1),
    hide_date      varchar(1),
    langque        varchar(1),
    lang_bill      varchar(1),
    fg_stock       varchar(1),
    cheque_top     real,
    cheque_left    real,
    print_copy     integer,
    pos_confirm    varchar(1),
    ctrl_stk       varchar(1),
    auto_mix       varchar(1),
    pos_pass       varchar(1),
    touch          varchar(1),
    of_version     varchar(10),
    fg_sn          varchar(1)
);

-- Running-number counters: the last issued document number of each series, in full.
-- Exactly one row, que_id 1.
create table que (
    que_id         integer,
    of_no          varchar(3),
    que_srv_n      varchar(11),
    que_srv_v      varchar(11),
    que_ord_n      varchar(11),
    que_ord_v      varchar(11),
    que_quo_n      varchar(11),
    que_quo_v      varchar(11),
    que_inv_n      varchar(11),
    que_inv_v      varchar(11),
    que_quo2_n     varchar(11),
    que_quo2_v     varchar(11),
    que_ren_n      varchar(11),
    que_ren_v      varchar(11),
    que_ret_n      varchar(11),
    que_ret_v      varchar(11),
    rent_ord_n     varchar(11),
    rent_ord_v     varchar(11),
    serv_ord_n     varchar(11),
    serv_ord_v     varchar(11)
);

-- Users and their thirty rights flags (1 granted, 0 not).
create table market (
    usrname        varchar(16),
    passwd         varchar(16),
    name           varchar(40),
    position       varchar(20),
    ac1            integer,
    ac2            integer,
    ac3            integer,
    ac4            integer,
    ac5            integer,
    ac6            integer,
    ac7            integer,
    ac8            integer,
    ac9            integer,
    ac10           integer,
    ac11           integer,
    ac12           integer,
    ac13           integer,
    ac14           integer,
    ac15           integer,
    ac16           integer,
    ac17           integer,
    ac18           integer,
    ac19           integer,
    ac20           integer,
    ac21           integer,
    ac22           integer,
    ac23           integer,
    ac24           integer,
    ac25           integer,
    ac26           integer,
    ac27           integer,
    ac28           integer,
    ac29           integer,
    ac30           integer,
    per_no         varchar(10),
    type_user      varchar(1)
);

-- ---------------------------------------------------------------------------
-- Registers
-- ---------------------------------------------------------------------------

-- Staff and salespeople.
create table sale (
    sale_no        varchar(10),
    sale_name      varchar(80),
    sale_com       real,
    sale_add1      varchar(80),
    sale_add2      varchar(80),
    sale_add3      varchar(80),
    sale_add4      varchar(80),
    sale_zip       varchar(5),
    sale_tel       varchar(25),
    sale_email     varchar(100),
    salary         real,
    div_no         varchar(3),
    sale_rem       varchar(200)
);

-- Customers and members. Code 0 is the cash customer.
create table customer (
    cust_no        varchar(10),
    cust_flag      varchar(1),
    cust_head      varchar(6),
    cust_name      varchar(100),
    cust_card      varchar(13),
    cust_birth     varchar(10),
    cust_attn      varchar(50),
    cust_add1      varchar(80),
    cust_add2      varchar(80),
    cust_add3      varchar(80),
    cust_add4      varchar(80),
    cust_add5      varchar(1),
    cust_zip       varchar(5),
    cust_tel       varchar(25),
    cust_fax       varchar(25),
    cust_email     varchar(100),
    cust_cre       varchar(6),
    cust_disc      real,
    cust_group     varchar(1),
    cust_favorite  varchar(200),
    start          varchar(10),
    expire         varchar(10)
);

-- Suppliers, under the customer column names. cust_favorite is never written, but the
-- goods-receipt window names it in one of its data sets, so it has to exist.
create table supply (
    cust_no        varchar(10),
    cust_flag      varchar(1),
    cust_head      varchar(6),
    cust_name      varchar(100),
    cust_card      varchar(13),
    cust_birth     varchar(10),
    cust_attn      varchar(50),
    cust_add1      varchar(80),
    cust_add2      varchar(80),
    cust_add3      varchar(80),
    cust_add4      varchar(80),
    cust_add5      varchar(1),
    cust_zip       varchar(5),
    cust_tel       varchar(25),
    cust_fax       varchar(25),
    cust_email     varchar(100),
    cust_cre       varchar(6),
    cust_disc      real,
    cust_group     varchar(5),
    cust_rem       varchar(200),
    cust_favorite  varchar(200)
);

-- Products. pro_no is also the barcode printed on label sheets.
create table product (
    pro_no         varchar(15),
    pro_name       varchar(50),
    attrib         varchar(20),
    pro_brand      varchar(40),
    pro_group      varchar(5),
    how_no         varchar(5),
    pro_type       varchar(100),
    pro_function   varchar(40),
    pro_search     varchar(100),
    pro_bprice     real,
    pro_sprice     real,
    pro_rprice     real,
    earn           real,
    fine           real,
    f_vat          varchar(1),
    warn_term      varchar(10),
    pro_total      real,
    pro_unit       varchar(10),
    pro_pack       varchar(15),
    pro_rorder     real,
    last_buy       varchar(10),
    last_sale      varchar(10),
    inven_no       varchar(40),
    inv_no         varchar(11),
    fp             varchar(1),
    pro_sp2        real,
    pro_sp3        real,
    pro_sp4        real,
    pro_sp5        real,
    cut_stock      varchar(1),
    tax_rate       real,
    lot_default    varchar(20),
    scale1         real,
    scale2         real,
    scale3         real,
    scale4         real,
    scale5         real,
    pro_mix        varchar(5),
    scale1_mix     real,
    scale2_mix     real,
    scale3_mix     real,
    scale4_mix     real,
    scale5_mix     real,
    price1_mix     real,
    price2_mix     real,
    price3_mix     real,
    price4_mix     real,
    price5_mix     real,
    type_price     varchar(1)
);

-- Label and directions-for-use texts.
create table how (
    how_no         varchar(5),
    how_type       varchar(20),
    how_to1        varchar(100),
    how_to2        varchar(100),
    how_to3        varchar(100),
    how_to4        varchar(100)
);

-- Quantity thresholds of the five price levels. One row.
create table scale (
    "auto"         integer primary key,
    scale1         real,
    scale2         real,
    scale3         real,
    scale4         real,
    scale5         real,
    scale6         real,
    scale7         real,
    scale8         real,
    attrib         varchar(20)
);

-- Mixed-sale (promotion) groups, delivered with the file. No window edits them.
create table scale_mix (
    "auto"         integer primary key,
    pro_mix        varchar(5),
    pro_qty1       real,
    pro_price1     real,
    pro_qty2       real,
    pro_price2     real,
    pro_qty3       real,
    pro_price3     real,
    pro_qty4       real,
    pro_price4     real,
    pro_qty5       real,
    pro_price5     real
);

-- Product sets: one suit row per set, its lines in suit1 ordered by auto.
create table suit (
    suit_no        varchar(15),
    suit_name      varchar(80)
);

create table suit1 (
    "auto"         integer primary key,
    suit_no        varchar(15),
    pro_no         varchar(15),
    pro_name       varchar(50),
    pro_qty        real,
    pro_unit       varchar(10),
    pro_group      varchar(5),
    earn           real,
    warn_date      varchar(10),
    unit_price     real,
    discount       real,
    sum            real,
    tax_rate       real,
    tax            real,
    total          real,
    cut_stock      varchar(1),
    stk_post       real
);

-- The 28 quick-sale picture buttons, de_no 001 .. 028, only ever updated.
create table declare_product (
    de_no          varchar(3),
    de_show        varchar(3),
    de_pict        varchar(17),
    de_aliase      varchar(50),
    de_pro_no      varchar(15),
    de_pro_name    varchar(50)
);

-- Exchange rates of the payment page, mon_type 1 .. 3, only ever updated.
create table money_ext (
    mon_type       varchar(1),
    mon_name       varchar(20),
    mon_date       varchar(10),
    mon_local      real
);

-- ---------------------------------------------------------------------------
-- Documents: a header table and a line table per kind. The lines carry the
-- inv_no of their header. "auto" is assigned on insert and orders the lines of a
-- document. Dates are dd/mm/yyyy text, times hh:mm:ss text.
-- ---------------------------------------------------------------------------

-- Sale bills, delivery notes and tax invoices (modes 1, 2).
create table invoice (
    inv_no         varchar(11),
    of_no          varchar(3),
    ret_no         varchar(11),
    ref_bill       varchar(11),
    p_bill         varchar(20),
    inv_type       varchar(1),
    inv_date       varchar(10),
    inv_time       varchar(11),
    warn_date      varchar(10),
    ret_date       varchar(10),
    cust_no        varchar(10),
    cust_name      varchar(50),
    cust_card      varchar(13),
    cust_birth     varchar(10),
    sale_no        varchar(10),
    sale_name      varchar(50),
    ref_order      varchar(50),
    tax_rate       real,
    total          real,
    discount       real,
    tax            real,
    sum_total      real,
    due_date       varchar(10),
    get_bill       varchar(10),
    fg_bill        integer,
    get_money      varchar(10),
    fg_money       integer,
    money_ok       varchar(10),
    fg_ok          integer,
    cust_cre       varchar(6),
    cust_disc      real,
    earn           real,
    fp             varchar(1),
    fg_end         varchar(1),
    fg_bye         varchar(1),
    after_discount real,
    cash           real,
    mon_type       varchar(1),
    mon_val        real
);

create table invoice1 (
    "auto"         integer primary key,
    inv_no         varchar(11),
    of_no          varchar(3),
    inv_ref        varchar(11),
    inv_date       varchar(10),
    inv_time       varchar(11),
    cust_no        varchar(10),
    pro_no         varchar(15),
    pro_name       varchar(50),
    pro_mix        varchar(5),
    attrib         varchar(40),
    attrib2        varchar(40),
    pro_qty        real,
    pro_sale       real,
    pro_result     real,
    pro_unit       varchar(10),
    unit_price     real,
    earn           real,
    warn_date      varchar(10),
    discount       real,
    v_status       varchar(1),
    price          real,
    s_price        real,
    fg_bill        integer,
    p_bill         varchar(11),
    tax_rate       real,
    tax            real,
    old_total      real,
    total          real,
    cut_stock      varchar(1),
    stk_post       real,
    type_price     varchar(1)
);

-- Goods receipts (modes 3, 4).
create table order0 (
    inv_no         varchar(11),
    of_no          varchar(3),
    ret_no         varchar(11),
    ref_bill       varchar(11),
    p_bill         varchar(20),
    inv_type       varchar(1),
    inv_date       varchar(10),
    inv_time       varchar(11),
    warn_date      varchar(10),
    ret_date       varchar(10),
    cust_no        varchar(10),
    cust_name      varchar(50),
    cust_card      varchar(13),
    cust_birth     varchar(10),
    sale_no        varchar(10),
    sale_name      varchar(50),
    ref_order      varchar(20),
    tax_rate       real,
    total          real,
    discount       real,
    tax            real,
    sum_total      real,
    due_date       varchar(10),
    get_bill       varchar(10),
    fg_bill        integer,
    get_money      varchar(10),
    fg_money       integer,
    money_ok       varchar(10),
    fg_ok          integer,
    cust_cre       varchar(6),
    cust_disc      real,
    earn           real,
    fp             varchar(1),
    fg_end         varchar(1),
    fg_bye         varchar(1)
);

-- Purchase lines also carry the five sale prices and the expiry date of the lot.
create table order1 (
    "auto"         integer primary key,
    inv_no         varchar(11),
    of_no          varchar(3),
    inv_ref        varchar(11),
    inv_date       varchar(10),
    inv_time       varchar(11),
    cust_no        varchar(10),
    pro_no         varchar(15),
    pro_name       varchar(50),
    attrib         varchar(40),
    attrib2        varchar(40),
    pro_qty        real,
    pro_sale       real,
    pro_result     real,
    pro_unit       varchar(10),
    unit_price     real,
    pro_sprice     real,
    pro_sp2        real,
    pro_sp3        real,
    pro_sp4        real,
    pro_sp5        real,
    earn           real,
    warn_date      varchar(10),
    exp_date       varchar(10),
    discount       real,
    v_status       varchar(1),
    price          real,
    s_price        real,
    fg_bill        integer,
    p_bill         varchar(11),
    tax_rate       real,
    tax            real,
    old_total      real,
    total          real,
    cut_stock      varchar(1),
    stk_post       real,
    type_price     varchar(1)
);

-- Purchase orders (modes 5, 6). They are written by the sales-document window, like
-- invoice, so ref_order has the invoice width.
create table tmpord (
    inv_no         varchar(11),
    of_no          varchar(3),
    ret_no         varchar(11),
    ref_bill       varchar(11),
    p_bill         varchar(20),
    inv_type       varchar(1),
    inv_date       varchar(10),
    inv_time       varchar(11),
    warn_date      varchar(10),
    ret_date       varchar(10),
    cust_no        varchar(10),
    cust_name      varchar(50),
    cust_card      varchar(13),
    cust_birth     varchar(10),
    sale_no        varchar(10),
    sale_name      varchar(50),
    ref_order      varchar(50),
    tax_rate       real,
    total          real,
    discount       real,
    tax            real,
    sum_total      real,
    due_date       varchar(10),
    get_bill       varchar(10),
    fg_bill        integer,
    get_money      varchar(10),
    fg_money       integer,
    money_ok       varchar(10),
    fg_ok          integer,
    cust_cre       varchar(6),
    cust_disc      real,
    earn           real,
    fp             varchar(1),
    fg_end         varchar(1),
    fg_bye         varchar(1),
    after_discount real
);

create table tmpord1 (
    "auto"         integer primary key,
    inv_no         varchar(11),
    of_no          varchar(3),
    inv_ref        varchar(11),
    inv_date       varchar(10),
    inv_time       varchar(11),
    cust_no        varchar(10),
    pro_no         varchar(15),
    pro_name       varchar(50),
    pro_mix        varchar(5),
    attrib         varchar(40),
    attrib2        varchar(40),
    pro_qty        real,
    pro_sale       real,
    pro_result     real,
    pro_unit       varchar(10),
    unit_price     real,
    earn           real,
    warn_date      varchar(10),
    discount       real,
    v_status       varchar(1),
    price          real,
    s_price        real,
    fg_bill        integer,
    p_bill         varchar(11),
    tax_rate       real,
    tax            real,
    old_total      real,
    total          real,
    cut_stock      varchar(1),
    stk_post       real,
    type_price     varchar(1)
);

-- Quotations (modes 7, 8).
create table quotation (
    inv_no         varchar(11),
    of_no          varchar(3),
    ret_no         varchar(11),
    ref_bill       varchar(11),
    p_bill         varchar(20),
    inv_type       varchar(1),
    inv_date       varchar(10),
    inv_time       varchar(11),
    warn_date      varchar(10),
    ret_date       varchar(10),
    cust_no        varchar(10),
    cust_name      varchar(50),
    cust_card      varchar(13),
    cust_birth     varchar(10),
    sale_no        varchar(10),
    sale_name      varchar(50),
    ref_order      varchar(50),
    tax_rate       real,
    total          real,
    discount       real,
    tax            real,
    sum_total      real,
    due_date       varchar(10),
    get_bill       varchar(10),
    fg_bill        integer,
    get_money      varchar(10),
    fg_money       integer,
    money_ok       varchar(10),
    fg_ok          integer,
    cust_cre       varchar(6),
    cust_disc      real,
    earn           real,
    fp             varchar(1),
    fg_end         varchar(1),
    fg_bye         varchar(1),
    after_discount real
);

create table quotation1 (
    "auto"         integer primary key,
    inv_no         varchar(11),
    of_no          varchar(3),
    inv_ref        varchar(11),
    inv_date       varchar(10),
    inv_time       varchar(11),
    cust_no        varchar(10),
    pro_no         varchar(15),
    pro_name       varchar(50),
    pro_mix        varchar(5),
    attrib         varchar(40),
    attrib2        varchar(40),
    pro_qty        real,
    pro_sale       real,
    pro_result     real,
    pro_unit       varchar(10),
    unit_price     real,
    earn           real,
    warn_date      varchar(10),
    discount       real,
    v_status       varchar(1),
    price          real,
    s_price        real,
    fg_bill        integer,
    p_bill         varchar(11),
    tax_rate       real,
    tax            real,
    old_total      real,
    total          real,
    cut_stock      varchar(1),
    stk_post       real,
    type_price     varchar(1)
);

-- ---------------------------------------------------------------------------
-- Scratch tables of the stock-card and re-order reports: emptied and refilled on
-- every run.
-- ---------------------------------------------------------------------------

create table memory_stock (
    inv_no         varchar(20),
    inv_date       varchar(10),
    inv_time       varchar(11),
    due_date       varchar(10),
    cust_no        varchar(10),
    cust_name      varchar(80),
    sum_total      real,
    fg_ok          integer,
    pro_no         varchar(15),
    pro_name       varchar(50),
    attrib         varchar(20),
    pro_qty        real,
    pro_unit       varchar(10),
    unit_bprice    real,
    unit_price     real,
    tax_rate       real,
    bprice         real,
    price          real,
    tax            real
);

create table tmp_pro_point (
    pro_no         varchar(15),
    pro_name       varchar(50),
    mpro_total     real,
    mpro_rorder    real
);

-- ---------------------------------------------------------------------------
-- Lookup indexes (non-unique on purpose, see the top of this file).
-- Line indexes on inv_no also serve "order by auto", which is the row id.
-- The sale and purchase line indexes by product and lot also carry stk_post and pro_qty, so a
-- stock balance is summed from the index alone, however long the product's history.
-- A receipt's own lot (document, product and lot) is summed the same way, from the few lines of that
-- receipt, so that the remainders of many lots do not pass over each lot's whole history.
-- ---------------------------------------------------------------------------

create index idx_market_usrname        on market (usrname);
create index idx_market_per_no         on market (per_no);
create index idx_sale_sale_no          on sale (sale_no);
create index idx_customer_cust_no      on customer (cust_no);
create index idx_customer_cust_tel     on customer (cust_tel);
create index idx_supply_cust_no        on supply (cust_no);
create index idx_product_pro_no        on product (pro_no);
-- The sale windows' product list is read a page at a time in name order as well as in code order.
create index idx_product_pro_name      on product (pro_name);
create index idx_how_how_no            on how (how_no);
create index idx_scale_mix_pro_mix     on scale_mix (pro_mix);
create index idx_suit_suit_no          on suit (suit_no);
create index idx_suit1_suit_no         on suit1 (suit_no);
create index idx_declare_product_de_no on declare_product (de_no);
create index idx_money_ext_mon_type    on money_ext (mon_type);

create index idx_invoice_inv_no        on invoice (inv_no);
create index idx_invoice1_inv_no       on invoice1 (inv_no);
create index idx_invoice1_pro_attrib   on invoice1 (pro_no, attrib, stk_post, pro_qty);
create index idx_order0_inv_no         on order0 (inv_no);
create index idx_order1_inv_no         on order1 (inv_no);
create index idx_order1_pro_attrib     on order1 (pro_no, attrib, stk_post, pro_qty);
create index idx_order1_inv_lot        on order1 (inv_no, pro_no, attrib, stk_post, pro_qty);
create index idx_tmpord_inv_no         on tmpord (inv_no);
create index idx_tmpord1_inv_no        on tmpord1 (inv_no);
create index idx_tmpord1_pro_attrib    on tmpord1 (pro_no, attrib);
create index idx_quotation_inv_no      on quotation (inv_no);
create index idx_quotation1_inv_no     on quotation1 (inv_no);
create index idx_quotation1_pro_attrib on quotation1 (pro_no, attrib);

-- Report ranges: the "dd/mm/yyyy" document date as the key yyyymmdd that the reports compare, so a
-- month of documents is read without passing over the years around it.
create index idx_invoice_date_key      on invoice (substr(inv_date,7,4)||substr(inv_date,4,2)||substr(inv_date,1,2));
create index idx_order0_date_key       on order0 (substr(inv_date,7,4)||substr(inv_date,4,2)||substr(inv_date,1,2));
-- Every report window lists the offices that have documents: read from these, not from every document.
create index idx_invoice_of_no         on invoice (of_no);
create index idx_order0_of_no          on order0 (of_no);
-- The till's reprint list sizes its columns from its sale series' extremes (the lowest and the highest
-- total, the longest number and date): each is the first entry of one of these, whatever the series' length.
-- They lead with the prefix and the mode digit apart, so that a query that finds a series by a range on
-- inv_no and tests substr(inv_no,1,5) keeps the number index and its order.
create index idx_invoice_series_total  on invoice (substr(inv_no,1,4), substr(inv_no,5,1), sum_total);
create index idx_invoice_series_number on invoice (substr(inv_no,1,4), substr(inv_no,5,1), length(inv_no), inv_no);
create index idx_invoice_series_date   on invoice (substr(inv_no,1,4), substr(inv_no,5,1), length(inv_date), inv_date);
