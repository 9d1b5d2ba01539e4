-- Rows a new Kestrom database must hold before the program is first started.
-- Run once, right after schema.sql, into the same new file. The program itself never
-- inserts these rows: without the settings row, the counter row, the administrator or
-- the cash customer it cannot start a sale.
--
-- Text columns get empty text rather than NULL and number columns 0, so that every
-- reader sees a value.

-- The settings row: Thai screen and bills, no VAT, prices without VAT, no cash drawer,
-- print preview first, 3-inch roll layout. The eight document series each get their own
-- four-letter prefix: sales INVN and INVV, goods receipts RECN and RECV, purchase
-- orders PORN and PORV, quotations QUON and QUOV (N without VAT, V with VAT).
insert into prismsys (
    of_id, of_default, of_no, of_name, of_branch,
    of_add1, of_add2, of_add3, of_add4, of_zip, of_add5,
    of_taxid, of_tel, of_fax, of_email, of_phead, of_state,
    prefix0, prefix1, prefix2, prefix3, prefix4, prefix5, prefix6, prefix7, prefix8, prefix9,
    line1, line2, line3, line4, line5, line6, line9,
    view1, view2, view3, view4,
    head1, head2, head3, head4, foot1, foot2, foot3, foot4,
    prn_top, prn_left, prn_c_top, prn_c_left, prn_preview, prn_logo,
    com_port, skin_business, skin_service, skin_rent, have_vat, type_vat,
    app_path, pack, pos_chk_stk, pos_print, hide_date, langque, lang_bill, fg_stock,
    cheque_top, cheque_left, print_copy, pos_confirm, ctrl_stk,
    auto_mix, pos_pass, touch, of_version, fg_sn
) values (
    1, '', '000', 'ร้านค้า', '',
    '', '', '', '', '', '',
    '', '', '', '', '', '',
    '', 'INVN', 'INVV', 'RECN', 'RECV', 'PORN', 'PORV', 'QUON', 'QUOV', '',
    '1', '1', '0', '0', '0', '0', '',
    '0', '0', '', '',
    '', '', '', '', '', '', '', '',
    0, 0, 0, 0, '', '',
    '0', '1', '', '1', '0', '0',
    '', '', '1', '1', '1', '0', '0', '0',
    0, 0, 0, '', '',
    '0', '0', '0', '', '0'
);

-- Counters start empty: the first document of each series asks for its first number.
insert into que (
    que_id, of_no,
    que_srv_n, que_srv_v, que_ord_n, que_ord_v, que_quo_n, que_quo_v,
    que_inv_n, que_inv_v, que_quo2_n, que_quo2_v,
    que_ren_n, que_ren_v, que_ret_n, que_ret_v,
    rent_ord_n, rent_ord_v, serv_ord_n, serv_ord_v
) values (
    1, '000',
    '', '', '', '', '', '',
    '', '', '', '',
    '', '', '', '',
    '', '', '', ''
);

-- The administrator, login admin with password 5860 and every right. The shop should
-- change the password in the users window before going live.
insert into market (
    usrname, passwd, name, position,
    ac1, ac2, ac3, ac4, ac5, ac6, ac7, ac8, ac9, ac10,
    ac11, ac12, ac13, ac14, ac15, ac16, ac17, ac18, ac19, ac20,
    ac21, ac22, ac23, ac24, ac25, ac26, ac27, ac28, ac29, ac30,
    per_no, type_user
) values (
    'admin', '5860', 'ผู้ดูแลระบบ', '',
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    '001', '1'
);

-- The staff row the administrator sells as (market.per_no).
insert into sale (
    sale_no, sale_name, sale_com,
    sale_add1, sale_add2, sale_add3, sale_add4, sale_zip, sale_tel, sale_email,
    salary, div_no, sale_rem
) values (
    '001', 'ผู้ดูแลระบบ', 0,
    '', '', '', '', '', '', '',
    0, '', ''
);

-- The cash customer. A cash bill starts by looking up code 0, and the credit term
-- label for cash makes the due date of a cash bill its own date.
insert into customer (
    cust_no, cust_flag, cust_head, cust_name, cust_card, cust_birth, cust_attn,
    cust_add1, cust_add2, cust_add3, cust_add4, cust_add5, cust_zip,
    cust_tel, cust_fax, cust_email, cust_cre, cust_disc, cust_group,
    cust_favorite, start, expire
) values (
    '0', '', '', 'ลูกค้าเงินสด', '', '', '',
    '', '', '', '', '', '',
    '', '', '', 'สด', 0, 'A',
    '', '', ''
);

-- The 28 quick-sale picture buttons, unassigned until the shop sets them up.
insert into declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) values
    ('001', '', '', '', '', ''), ('002', '', '', '', '', ''), ('003', '', '', '', '', ''),
    ('004', '', '', '', '', ''), ('005', '', '', '', '', ''), ('006', '', '', '', '', ''),
    ('007', '', '', '', '', ''), ('008', '', '', '', '', ''), ('009', '', '', '', '', ''),
    ('010', '', '', '', '', ''), ('011', '', '', '', '', ''), ('012', '', '', '', '', ''),
    ('013', '', '', '', '', ''), ('014', '', '', '', '', ''), ('015', '', '', '', '', ''),
    ('016', '', '', '', '', ''), ('017', '', '', '', '', ''), ('018', '', '', '', '', ''),
    ('019', '', '', '', '', ''), ('020', '', '', '', '', ''), ('021', '', '', '', '', ''),
    ('022', '', '', '', '', ''), ('023', '', '', '', '', ''), ('024', '', '', '', '', ''),
    ('025', '', '', '', '', ''), ('026', '', '', '', '', ''), ('027', '', '', '', '', ''),
    ('028', '', '', '', '', '');

-- Price level i applies from quantity scale_i upwards. Level 1 starts at 0 so that a weighed
-- quantity below one unit still finds its price.
insert into scale ("auto", scale1, scale2, scale3, scale4, scale5, scale6, scale7, scale8, attrib)
values (1, 0, 10, 50, 100, 500, 0, 0, 0, '');

-- Exchange rates of the payment page, local currency per unit of the foreign one:
-- 1 kip per baht, 2 kip per US dollar, 3 baht per US dollar. The shop keeps them
-- current in the exchange-rate window.
insert into money_ext (mon_type, mon_name, mon_date, mon_local) values
    ('1', 'LAK per THB', '', 600),
    ('2', 'LAK per USD', '', 21000),
    ('3', 'THB per USD', '', 35);

-- scale_mix stays empty: mixed-sale groups are promotions of each shop, and no window
-- edits this table. A shop that uses them adds one row per group here before the file
-- is delivered, with the group code and the total quantities at which steps 1 .. 3
-- begin, for example group M01 with steps from 3, 6 and 12 pieces:
--     insert into scale_mix (pro_mix, pro_qty1, pro_price1, pro_qty2, pro_price2,
--         pro_qty3, pro_price3, pro_qty4, pro_price4, pro_qty5, pro_price5)
--     values (M01, 3, 0, 6, 0, 12, 0, 0, 0, 0, 0)
-- with M01 in quotes. The step prices are kept per product, in price1_mix .. price3_mix.

-- Every other table starts empty.
